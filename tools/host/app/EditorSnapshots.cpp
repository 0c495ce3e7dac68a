/*
 * Pictures a plug-in's editor window through the X server, once per cycle: snapshotEditors opens a
 * display, then for each cycle creates the editor, puts it on the desktop and lets the message
 * loop run so it can start and paint. It then grabs the window's pixels with grab, checks them
 * with hasSeveralColours and writes a PNG. The editor is removed and destroyed at the end of every
 * cycle, and the loop runs again briefly so its teardown finishes before the next one is created.
 * The first failing cycle ends the loop, and the display is closed on every path after it opens.
 */
#include "app/EditorSnapshots.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace lullspan::host
{
namespace
{
// Long enough for the editor's deferred start-up and first paint.
constexpr int settleMs = 600;
// Shorter than settleMs: after a close only the editor's pending message-thread work has to run.
constexpr int closeSettleMs = 100;

void runMessages (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// The window as the X server shows it, children included.
juce::Image grab (::Display* display, ::Window window)
{
    XWindowAttributes attributes;
    // Unreadable attributes or an empty window give an invalid image, which the caller counts as a
    // failed cycle.
    if (XGetWindowAttributes (display, window, &attributes) == 0 || attributes.width <= 0 || attributes.height <= 0)
        return {};
    XImage* image = XGetImage (display, window, 0, 0, (unsigned int) attributes.width, (unsigned int) attributes.height,
                               AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    juce::Image result (juce::Image::RGB, attributes.width, attributes.height, false);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
        {
            const auto pixel = XGetPixel (image, x, y);
            // Each masked channel is shifted down by 16, 8 or 0 bits so it fits in a byte; the
            // picture has no alpha.
            result.setPixelAt (x, y,
                               juce::Colour ((juce::uint8) ((pixel & image->red_mask) >> 16),
                                             (juce::uint8) ((pixel & image->green_mask) >> 8),
                                             (juce::uint8) (pixel & image->blue_mask)));
        }
    XDestroyImage (image);
    return result;
}

bool hasSeveralColours (const juce::Image& image)
{
    const auto first = image.getPixelAt (0, 0);
    // Checks every third pixel in each direction, enough to tell a painted window from a blank
    // one: a 300 by 200 window gives 100 by 67 samples.
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
            if (image.getPixelAt (x, y) != first)
                return true;
    return false;
}
} // namespace

juce::Result snapshotEditors (juce::AudioPluginInstance& plugin, const juce::File& dir, int cycles)
{
    if (! plugin.hasEditor())
        return juce::Result::fail ("the plug-in says it has no editor");
    ::Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return juce::Result::fail ("no X display (run under xvfb-run)");
    // A host keeps X errors from ending the process.
    XSetErrorHandler ([] (::Display*, XErrorEvent*)
                      { return 0; });
    if (! dir.createDirectory())
    {
        XCloseDisplay (display);
        return juce::Result::fail ("cannot create " + dir.getFullPathName());
    }

    auto result = juce::Result::ok();
    for (int cycle = 1; cycle <= cycles && result.wasOk(); ++cycle)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        if (editor == nullptr)
        {
            result = juce::Result::fail ("no editor in cycle " + juce::String (cycle));
            break;
        }
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
        runMessages (settleMs);
        auto* peer = editor->getPeer();
        const auto image = peer != nullptr ? grab (display, (::Window) (juce::pointer_sized_uint) peer->getNativeHandle())
                                           : juce::Image();
        const auto file = dir.getChildFile ("editor-" + juce::String (cycle) + ".png");
        if (! image.isValid() || ! hasSeveralColours (image))
            result = juce::Result::fail ("the editor's window shows nothing in cycle " + juce::String (cycle));
        else
        {
            // FileOutputStream writes at the end of an existing file, so an old picture is deleted
            // first rather than appended to.
            file.deleteFile();
            juce::FileOutputStream out (file);
            if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
                result = juce::Result::fail ("cannot write " + file.getFullPathName());
        }
        editor->removeFromDesktop();
        editor.reset();
        runMessages (closeSettleMs);
    }
    XCloseDisplay (display);
    return result;
}
} // namespace lullspan::host
