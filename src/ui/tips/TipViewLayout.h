#pragma once

#include "ui/layout/ControlLayout.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

namespace lullspan
{
// Places the tip view's back, text and fade elements, and scrolls a text
// that is wider than the view: a pause, the left fade comes in, the text
// slides left one pixel per millisecondsPerPixel, the right fade goes out,
// a pause, and over again. The scroll position follows a monotonic clock,
// so timer jitter does not change the speed; the clock can be replaced.
class TipViewLayout : public ControlLayout, private juce::Timer
{
public:
    using Clock = std::function<juce::int64()>;

    struct ScrollState
    {
        int scrollX = 0;
        int leftBlend = 0;
        int rightBlend = 0;
        bool operator== (const ScrollState& o) const noexcept
        {
            return scrollX == o.scrollX && leftBlend == o.leftBlend && rightBlend == o.rightBlend;
        }
        bool operator!= (const ScrollState& o) const noexcept { return ! operator== (o); }
    };

    struct ScrollSegment
    {
        juce::int64 start = 0;
        juce::int64 end = 0;
        // The scroll state t milliseconds into the segment.
        ScrollState (TipViewLayout::*compute) (juce::int64 t) const = nullptr;
    };

    TipViewLayout();
    ~TipViewLayout() override;

    // The clock in milliseconds; by default the system's monotonic counter.
    void setClock (Clock newClock);

    std::optional<juce::Point<int>> getPreferredSize() override { return std::nullopt; }
    void performLayout() override;

    // One step of the scroll animation (what the timer runs).
    void step();

    const std::vector<ScrollSegment>& getSegments() const noexcept { return segments; }
    juce::int64 getCycleLength() const noexcept { return cycleLength; }
    juce::int64 getPosition() const noexcept { return position; }
    ScrollState getScrollState() const noexcept { return state; }
    juce::Rectangle<int> getTextBounds() const noexcept { return textBounds; }
    int getBlendWidth() const noexcept { return blendWidth; }
    int getMillisecondsPerPixel() const noexcept { return millisecondsPerPixel; }
    int getOverflow() const noexcept { return overflow; }
    int getTimerPeriod() const noexcept { return getTimerInterval(); }

private:
    void timerCallback() override { step(); }
    void placeChildren();
    juce::int64 perPixel (juce::int64 t) const noexcept;
    void addSegment (juce::int64 length, ScrollState (TipViewLayout::*compute) (juce::int64) const);

    ScrollState pauseAtStart (juce::int64 t) const;
    ScrollState leftFadeIn (juce::int64 t) const;
    ScrollState bothFades (juce::int64 t) const;
    ScrollState scroll (juce::int64 t) const;
    ScrollState rightFadeOut (juce::int64 t) const;
    ScrollState pauseAtEnd (juce::int64 t) const;

    int blendWidth = 15;
    int millisecondsPerPixel = 17;
    int overflow = 0;
    std::vector<ScrollSegment> segments;
    juce::Rectangle<int> textBounds;
    ScrollState state;
    juce::int64 lastTime = 0;
    juce::int64 position = -1; // -1: nothing scrolls
    juce::int64 cycleLength = 0;
    std::size_t segmentCursor = 0;
    Clock clock;
};
} // namespace lullspan
