#include "core/state/floats/FloatState.h"
#include "ui/drag/MoveControl.h"
#include "ui/mouse/BwMouse.h"
#include "support/MessageLoopStep.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <vector>

// One real drag on an X display: the pointer is pressed and moved by the X
// test extension (xdotool), so JUCE reads real events and real-time button
// states, and the drag machinery warps the real pointer. Run by the test
// script under Xvfb; skipped without a display.

namespace lullspan::RealDragTest
{
namespace
{
using test::xdotool;

void pumpFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}

// Pumps until the condition holds or the time is up; true when it holds.
template <typename Condition>
bool pumpUntil (Condition&& condition, int milliseconds = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
    }
    return true;
}

// The real pointer service, recording where it moves the pointer.
class RecordingMouse : public BwMouse
{
public:
    void setMousePosition (juce::Point<float> p) override
    {
        moves.push_back (p);
        BwMouse::setMousePosition (p);
    }
    std::vector<juce::Point<float>> moves;
};

juce::Point<int> realPointer()
{
    return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
}

TEST (RealDrag, WarpsThePointerAndPutsItBackAtThePressPoint)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display; the test script runs this under xvfb-run";
    if (! xdotool ({ "version" }))
        GTEST_SKIP() << "xdotool is not installed";

    // A plug-in leaves X errors to its host, which keeps them from ending the
    // process (JUCE asks for window properties a bare X server may lack).
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    ServiceProvider provider;
    auto* mouse = new RecordingMouse();
    provider.addService<BwMouse> (ServiceDomain::Editor, std::unique_ptr<BwMouse> (mouse));

    FloatState value (0.5f);
    juce::Component window;
    window.setBounds (200, 200, 300, 300);
    window.addToDesktop (0);
    window.setVisible (true);
    {
        MoveControl knob (provider, { &value, false });
        knob.setBounds (100, 100, 100, 100);
        window.addAndMakeVisible (knob);
        pumpFor (500);
        ASSERT_TRUE (window.isShowing());

        const auto press = knob.localPointToGlobal (juce::Point<int> (50, 50));
        ASSERT_TRUE (xdotool ({ "mousemove", juce::String (press.x), juce::String (press.y) }));
        ASSERT_TRUE (pumpUntil ([&] { return realPointer() == press; }));
        ASSERT_TRUE (xdotool ({ "mousedown", "1" }));
        ASSERT_TRUE (pumpUntil ([&] { return knob.getMouseState() == 2; }));

        // 300 pixels up in steps: the value reaches 1 after 100, the pointer
        // is put back to the anchor, and the rest keeps it at 1.
        for (int i = 0; i < 30; ++i)
        {
            ASSERT_TRUE (xdotool ({ "mousemove_relative", "--", "0", "-10" }));
            pumpFor (30);
        }
        EXPECT_TRUE (pumpUntil ([&] { return value.getValue() == 1.0f; }));
        EXPECT_FALSE (mouse->moves.empty()); // re-anchored at least once
        EXPECT_LT (std::abs (realPointer().y - press.y), 150); // held near the anchor, not 300 px up

        // Back down: the value follows at once.
        for (int i = 0; i < 4; ++i)
        {
            ASSERT_TRUE (xdotool ({ "mousemove_relative", "--", "0", "10" }));
            pumpFor (30);
        }
        EXPECT_TRUE (pumpUntil ([&] { return value.getValue() < 1.0f; }));
        EXPECT_GT (value.getValue(), 0.7f);

        const auto movesBeforeRelease = mouse->moves.size();
        ASSERT_TRUE (xdotool ({ "mouseup", "1" }));
        ASSERT_TRUE (pumpUntil ([&] { return mouse->moves.size() >= movesBeforeRelease + 2; }));
        EXPECT_EQ (mouse->moves.back().roundToInt(), press);
        EXPECT_TRUE (pumpUntil ([&] { return realPointer() == press; }));
        EXPECT_EQ (knob.getMouseCursor(), juce::MouseCursor());
        window.removeChildComponent (&knob);
    }
    window.removeFromDesktop();
}
} // namespace
} // namespace lullspan::RealDragTest
