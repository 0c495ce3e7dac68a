#include "lv2drive/Lv2EditorDrag.h"

#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <X11/Xlib.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace lullspan::lv2drive
{
namespace
{
constexpr int idleIntervalMs = 10;

// Lets the editor's event loop run for a while, as a host's idle timer does.
void idleFor (const LV2UI_Idle_Interface& idle, LV2UI_Handle ui, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    do
    {
        idle.idle (ui);
        std::this_thread::sleep_for (std::chrono::milliseconds (idleIntervalMs));
    } while (juce::Time::getMillisecondCounter() < end);
}

// Runs one xdotool command while the editor keeps handling events.
bool xdotool (const juce::StringArray& arguments, const LV2UI_Idle_Interface& idle, LV2UI_Handle ui)
{
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    juce::ChildProcess process;
    if (! process.start (command, 0))
        return false;
    while (process.isRunning())
        idleFor (idle, ui, idleIntervalMs);
    idleFor (idle, ui, 30);
    return process.getExitCode() == 0;
}

// Xlib's default handler ends the process on any protocol error; an
// embedded editor's window system may trip over properties that a display
// without a window manager lacks, which a host survives.
int reportXError (Display* display, XErrorEvent* event)
{
    static int reported = 0;
    if (++reported > 3)
        return 0;
    char text[128] {};
    XGetErrorText (display, event->error_code, text, sizeof (text));
    std::cerr << "lullspan_lv2_properties: X error (request " << (int) event->request_code << "): " << text
              << (reported == 3 ? " (further X errors not shown)" : "") << std::endl;
    return 0;
}

struct XWindow
{
    Display* display = XOpenDisplay (nullptr);
    Window window = 0;

    XWindow()
    {
        if (display == nullptr)
            return;
        XSetErrorHandler (reportXError);
        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 600, 400, 0, 0, 0);
        XMapWindow (display, window);
        XFlush (display);
    }
    ~XWindow()
    {
        if (display == nullptr)
            return;
        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }
};
} // namespace

juce::Result dragInEditor (const Lv2Library& library, Lv2Instance& instance, UridTable& urids, int x, int y, int dy)
{
    const auto* uiDescriptor = library.getUiDescriptor();
    if (uiDescriptor == nullptr)
        return juce::Result::fail ("the plug-in library has no LV2 editor");
    XWindow host;
    if (host.display == nullptr)
        return juce::Result::fail ("no X display to open the editor on");

    const LV2_Feature instanceAccess { LV2_INSTANCE_ACCESS_URI, instance.getHandle() };
    const LV2_Feature parent { LV2_UI__parent, reinterpret_cast<void*> (host.window) };
    const LV2_Feature mapFeature { LV2_URID__map, &urids.mapFeature };
    const LV2_Feature unmapFeature { LV2_URID__unmap, &urids.unmapFeature };
    const LV2_Feature* features[] { &instanceAccess, &parent, &mapFeature, &unmapFeature, nullptr };

    // Messages from the editor to the plug-in's ports; this editor talks to
    // its instance directly, so there is nothing to forward.
    const LV2UI_Write_Function write = [] (LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {};
    LV2UI_Widget widget = nullptr;
    const auto bundlePath = juce::File::addTrailingSeparator (library.getBundle().getFullPathName());
    auto* ui = uiDescriptor->instantiate (uiDescriptor, instance.getUri(), bundlePath.toRawUTF8(), write, nullptr,
                                          &widget, features);
    if (ui == nullptr)
        return juce::Result::fail ("the editor could not be opened");
    const auto* idle = uiDescriptor->extension_data != nullptr
                           ? static_cast<const LV2UI_Idle_Interface*> (uiDescriptor->extension_data (LV2_UI__idleInterface))
                           : nullptr;
    if (idle == nullptr)
    {
        uiDescriptor->cleanup (ui);
        return juce::Result::fail ("the editor has no idle interface");
    }

    // The editor finishes its set-up on its event loop.
    idleFor (*idle, ui, 1500);
    bool ok = xdotool ({ "mousemove", juce::String (x), juce::String (y) }, *idle, ui)
              && xdotool ({ "mousedown", "1" }, *idle, ui);
    constexpr int step = 4;
    for (int moved = 0; ok && moved < dy; moved += step)
        ok = xdotool ({ "mousemove_relative", "--", "0", juce::String (step) }, *idle, ui);
    ok = xdotool ({ "mouseup", "1" }, *idle, ui) && ok;
    idleFor (*idle, ui, 300);
    uiDescriptor->cleanup (ui);
    return ok ? juce::Result::ok() : juce::Result::fail ("xdotool failed (is it installed?)");
}
} // namespace lullspan::lv2drive
