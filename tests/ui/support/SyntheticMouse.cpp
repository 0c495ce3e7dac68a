/*
 * Helpers that let tests send mouse input to components with no display. StandInPeer is a native
 * window that is never shown: it reports the component's own bounds and converts global
 * coordinates by offsetting them by the component's position. StandInWindow puts itself on the
 * desktop through such a peer, so JUCE's position tests work. penSource gets a pen input source by
 * passing one pen event through a throwaway peer. eventAt and countRepaints build events and
 * install a repaint counter.
 */
#include "ui/support/SyntheticMouse.h"

namespace lullspan::test
{
namespace
{
// A window peer that is never shown: its window covers exactly its
// component, at the component's position.
class StandInPeer : public juce::ComponentPeer
{
public:
    explicit StandInPeer (juce::Component& c, int flags = 0) : juce::ComponentPeer (c, flags) {}

    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>&, bool) override {}
    // The window's bounds are the component's own bounds, so a window at (0, 0) maps global points
    // to the same local points.
    juce::Rectangle<int> getBounds() const override { return component.getBounds(); }
    // Global is local plus the component's position: for a window at (10, 20), local (5, 5)
    // becomes global (15, 25).
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + component.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - component.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    // The hit test uses only the local bounds and ignores the second flag.
    bool contains (juce::Point<int> p, bool) const override { return component.getLocalBounds().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    void repaint (const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {}; }
};

// Returns null while the desktop has no pen source yet.
const juce::MouseInputSource* findPenSource()
{
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        if (source.isPen())
            return &source;
    return nullptr;
}
} // namespace

StandInWindow::StandInWindow (juce::Rectangle<int> bounds)
{
    setBounds (bounds);
    setVisible (true);
    // Adding to the desktop calls createNewPeer, so the window gets a StandInPeer.
    addToDesktop (0);
}

StandInWindow::~StandInWindow()
{
    // Taking the window off the desktop deletes its peer before the Component part of the window
    // is destroyed.
    removeFromDesktop();
}

juce::ComponentPeer* StandInWindow::createNewPeer (int styleWanted, void*)
{
    return new StandInPeer (*this, styleWanted);
}

void StandInWindow::movePointerTo (juce::Point<float> position)
{
    // A move with no modifiers, so no button is down, at a point in the peer's coordinates.
    getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {},
                                 juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
}

juce::MouseInputSource mouseSource()
{
    return juce::Desktop::getInstance().getMainMouseSource();
}

juce::MouseInputSource penSource()
{
    if (auto* existing = findPenSource())
        return *existing;

    // The peer refers to this component, so it lives in an inner scope that ends before the
    // component does.
    juce::Component nothing;
    {
        StandInPeer peer (nothing);
        const auto now = juce::Time::currentTimeMillis();
        // JUCE adds a pen source to the desktop on the first pen event it handles. The point lies
        // outside the component.
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::pen, { -10.0f, -10.0f }, {},
                               juce::MouseInputSource::defaultPressure, 0.0f, now);
    }
    auto* created = findPenSource();
    // Fails in debug builds if handling the event did not create a pen source.
    jassert (created != nullptr);
    return *created;
}

juce::MouseEvent eventAt (juce::Component& target, juce::Point<float> position, const juce::MouseInputSource& source,
                          juce::ModifierKeys modifiers)
{
    const auto now = juce::Time::getCurrentTime();
    // The event time doubles as the mouse-down time, the position doubles as the mouse-down
    // position, with one click and no drag.
    return juce::MouseEvent (source, position, modifiers, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f,
                             0.0f, &target, &target, now, position, now, 1, false);
}

RepaintCounter& countRepaints (juce::Component& component)
{
    auto* counter = new RepaintCounter();
    // Installing the image hands ownership to the component and causes one repaint, so the count
    // is set back to 0 afterwards.
    component.setCachedComponentImage (counter); // repaints once
    counter->count = 0;
    return *counter;
}
} // namespace lullspan::test
