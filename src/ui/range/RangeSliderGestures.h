#pragma once

#include "ui/range/RangeSliderControl.h"

namespace lullspan
{
// One press-and-drag on a range slider: translates the drag machinery's
// value into the low and/or high value. The neutral gesture (no zone) moves
// nothing. Values at the press are clamped as the track shows them.
class RangeSliderControl::Gesture
{
public:
    Gesture (RangeSliderControl& control, juce::Point<int> mouseDownPosition, std::vector<ValueAdapter*> adapters);
    virtual ~Gesture() = default;

    // Writes the machinery's value through to the adapters.
    virtual void apply (float) {}
    // Where the pointer goes on release, in control coordinates.
    virtual juce::Point<int> getWarpPosition() { return {}; }
    // The machinery's value at the press.
    virtual float getStartValue() { return 0.5f; }
    virtual float constrain (float v) { return v; }

    const std::vector<ValueAdapter*>& getAdapters() const noexcept { return adapters; }
    float getScale() const noexcept { return scale; }

protected:
    // The low and high values now, clamped for display.
    float lowNow (const RangeSliderGeometry& g) const;
    float highNow (const RangeSliderGeometry& g) const;
    // The grab point moved along with its handle, kept inside the track.
    juce::Point<int> handleWarpPosition (const RangeSliderGeometry& g, int positionAtStart, int positionNow) const;

    RangeSliderControl& control;
    juce::Point<int> mouseDownPosition;
    std::vector<ValueAdapter*> adapters;
    float lowAtStart;
    int lowPositionAtStart;
    float highAtStart;
    int highPositionAtStart;
    float offset = 0.0f;
    float scale = 1.0f;
};

class RangeSliderControl::LowGesture : public RangeSliderControl::Gesture
{
public:
    using Gesture::Gesture;
    void apply (float v) override;
    juce::Point<int> getWarpPosition() override;
    float getStartValue() override { return lowAtStart; }
    float constrain (float v) override;
};

class RangeSliderControl::HighGesture : public RangeSliderControl::Gesture
{
public:
    using Gesture::Gesture;
    void apply (float v) override;
    juce::Point<int> getWarpPosition() override;
    float getStartValue() override { return highAtStart; }
    float constrain (float v) override;
};

// Moves both values by whole pixels, keeping the handles' pixel distance;
// at an end that handle stops and the other goes on until they are the
// minimum distance apart.
class RangeSliderControl::CenterGesture : public RangeSliderControl::Gesture
{
public:
    using Gesture::Gesture;
    void apply (float v) override;
    juce::Point<int> getWarpPosition() override;
    float getStartValue() override;
};
} // namespace lullspan
