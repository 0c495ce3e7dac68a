#pragma once

#include "ui/drag/MouseMovableMouseListener.h"
#include "ui/mouse/BwMouse.h"
#include "support/MessageLoopStep.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace lullspan::test
{
// Runs every message posted to the message loop so far (and whatever those
// post in turn).
inline void pumpMessages()
{
    for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// A stand-in for the desktop pointer: records where the pointer was moved
// and each cursor show or hide; the real-time buttons, the displays and the
// clock are what the test sets.
class TestMouse : public BwMouse
{
public:
    void setCursorVisible (juce::Component& component, const juce::MouseCursor& stored, bool visible) override
    {
        cursorVisibility.push_back (visible);
        component.setMouseCursor (visible ? stored : juce::MouseCursor (juce::MouseCursor::NoCursor));
    }

    juce::Point<float> getMousePositionUnscaled() const override { return position; }
    juce::Point<float> getMousePosition() const override { return position; }

    void setMousePosition (juce::Point<float> p) override
    {
        moves.push_back (p);
        position = p;
    }

    juce::ModifierKeys getRealtimeModifiers() const override { return realtime; }
    std::vector<juce::Rectangle<int>> getDisplayAreas() const override { return displays; }
    juce::int64 getCurrentTimeMillis() const override { return now; }

    bool isCursorHidden() const { return ! cursorVisibility.empty() && ! cursorVisibility.back(); }

    juce::Point<float> position;
    std::vector<juce::Point<float>> moves;
    std::vector<bool> cursorVisibility;
    juce::ModifierKeys realtime { juce::ModifierKeys::leftButtonModifier };
    std::vector<juce::Rectangle<int>> displays { { 0, 0, 1920, 1080 } };
    juce::int64 now = 5000000;
};

// Registers a TestMouse as the editor's "BwMouse".
inline TestMouse& addTestMouse (const ServiceProvider& provider)
{
    auto* mouse = new TestMouse();
    provider.addService<BwMouse> (ServiceDomain::Editor, std::unique_ptr<BwMouse> (mouse));
    return *mouse;
}

// Sends made-up mouse events to a component and, after it, to the drag
// machinery listening to it, in the order JUCE delivers them. Positions are
// in the component's coordinates; the pointer of the test mouse follows
// every event, and the event clock advances 10 ms per event.
class MouseDriver
{
public:
    MouseDriver (TestMouse& mouseToUse, juce::Component& targetToUse, MouseMovable* movableToUse = nullptr)
        : mouse (mouseToUse), target (targetToUse), movable (movableToUse)
    {
    }

    juce::MouseEvent event (juce::Point<float> p, juce::ModifierKeys mods, int clicks = 1)
    {
        time += 10;
        mouse.position = target.localPointToGlobal (p);
        const juce::Time t (time);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, t,
                                 downAt, juce::Time (downTime), clicks, false);
    }

    void move (juce::Point<float> p) { target.mouseMove (event (p, {})); }
    void enter (juce::Point<float> p) { target.mouseEnter (event (p, {})); }

    void press (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        downAt = p;
        downTime = time + 10;
        const auto e = event (p, mods.withFlags (juce::ModifierKeys::leftButtonModifier));
        target.mouseDown (e);
        if (movable != nullptr)
            movable->getMouseListener().mouseDown (e);
    }

    void dragTo (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        const auto e = event (p, mods.withFlags (juce::ModifierKeys::leftButtonModifier));
        target.mouseDrag (e);
        if (movable != nullptr)
            movable->getMouseListener().mouseDrag (e);
    }

    void release (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        const auto e = event (p, mods.withFlags (juce::ModifierKeys::leftButtonModifier));
        target.mouseUp (e);
        if (movable != nullptr)
            movable->getMouseListener().mouseUp (e);
    }

    void doubleClick (juce::Point<float> p)
    {
        const auto e = event (p, {}, 2);
        target.mouseDoubleClick (e);
        if (movable != nullptr)
            movable->getMouseListener().mouseDoubleClick (e);
    }

    void wheel (float deltaY, juce::ModifierKeys mods = {}, bool reversed = false)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        details.isReversed = reversed;
        const auto e = event (downAt, mods);
        target.mouseWheelMove (e, details);
        if (movable != nullptr)
            movable->getMouseListener().mouseWheelMove (e, details);
    }

    TestMouse& mouse;
    juce::Component& target;
    MouseMovable* movable;
    juce::int64 time = 5000000;
    juce::int64 downTime = 5000000;
    juce::Point<float> downAt;
};
} // namespace lullspan::test
