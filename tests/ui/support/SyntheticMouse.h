#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullspan::test
{
// Mouse events made up for components in a test, without a display.
//
// With the main mouse source, JUCE's own "is the pointer over me" test asks
// the real pointer, which is over nothing in a test; a pen source is
// tested by the event's position instead. penSource() makes one through a
// short-lived stand-in window peer.
juce::MouseInputSource mouseSource();
juce::MouseInputSource penSource();

// A top-level component in a stand-in window that is never shown: JUCE's
// position tests (reallyContains, isShowing) need a component to be in a
// window. Visible, on the stand-in desktop from construction.
class StandInWindow : public juce::Component
{
public:
    explicit StandInWindow (juce::Rectangle<int> bounds = { 0, 0, 400, 300 });
    ~StandInWindow() override;

    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindow) override;

    // Moves the real (main) mouse pointer to a position in this window, as
    // the platform would: JUCE then sends enter, exit and move events to
    // the components and their mouse listeners.
    void movePointerTo (juce::Point<float> position);
};

// An event at a position of target (its own coordinates), from target.
juce::MouseEvent eventAt (juce::Component& target, juce::Point<float> position,
                          const juce::MouseInputSource& source = mouseSource(), juce::ModifierKeys modifiers = {});

// Counts repaints of the component it is installed on (through the cached
// image hook every repaint passes): install with countRepaints.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++count;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++count;
        return true;
    }
    void releaseResources() override {}

    int count = 0;
};

// Installs a counter (owned by the component) and returns it, at 0.
RepaintCounter& countRepaints (juce::Component& component);
} // namespace lullspan::test
