#pragma once

#include "core/state/adapters/SimpleStateModelWithDefault.h"
#include "core/state/floats/FloatStateStringConverter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace lullspan
{
// A continuous parameter leaf. Its normalised value is the stored float
// itself, held to 0..1: values from outside are clamped into that range and
// non-finite ones are refused (the state keeps its value), so smoothers and
// filters reading it never see NaN or infinity. The index view has two values
// (below 0.5 and from 0.5); gestures inform the listeners with their marks.
template <typename F = float>
class FloatBasedState : public SimpleStateModelWithDefault<F, FloatStateStringConverter>
{
    static_assert (std::is_same_v<F, float>, "float states hold floats");
    using Base = SimpleStateModelWithDefault<F, FloatStateStringConverter>;

public:
    static constexpr int numIndexValues = 2;

    explicit FloatBasedState (float defaultValue,
                              std::shared_ptr<const FloatStateStringConverter> converter = FloatStateStringConverter::getDefault())
        : Base (inRange (defaultValue), std::move (converter))
    {
    }

    bool constrainValue (float& candidate) const override
    {
        if (! std::isfinite (candidate))
            return false;
        candidate = std::clamp (candidate, 0.0f, 1.0f);
        return true;
    }

    bool isContinuous() const override { return true; }
    int getNumValues() const override { return numIndexValues; }

    float getDefaultNormalised() const override { return this->getDefaultValue(); }
    float getNormalised() const override { return this->getValue(); }

    void setNormalised (float value, const StateUpdateContext& context) override
    {
        StateUpdateContext copy = this->settingContext (context);
        this->getLeafModifier().set (value, copy);
    }

    juce::String getTextForNormalised (float value) const override { return this->getConverter().toString (value); }

    int getDefaultIndex() const override { return indexOf (getDefaultNormalised()); }
    int getIndex() const override { return indexOf (getNormalised()); }

    void setIndex (int index, const StateUpdateContext& context) override
    {
        setNormalised (normalisedOfIndex (index), context);
    }

    int getNextIndex() const override { return (getIndex() + 1) % numIndexValues; }
    int getPreviousIndex() const override { return (numIndexValues + getIndex() - 1) % numIndexValues; }

    juce::String getTextForIndex (int index) const override { return getTextForNormalised (normalisedOfIndex (index)); }

    void beginGesture() override { sendGestureMark (StateUpdateContext::gestureBegin); }
    void endGesture() override { sendGestureMark (StateUpdateContext::gestureEnd); }

    juce::String getText() const override { return this->getConverter().toString (getNormalised()); }

private:
    static float inRange (float value) noexcept
    {
        return std::isfinite (value) ? std::clamp (value, 0.0f, 1.0f) : 0.0f;
    }

    // The nearest index, halves going up.
    static int indexOf (float value) noexcept
    {
        const float scaled = static_cast<float> (numIndexValues - 1) * value + 0.5f;
        if (! (scaled > 0.0f))
            return 0;
        return std::min (numIndexValues - 1, static_cast<int> (std::min (scaled, 1.0e9f)));
    }

    static float normalisedOfIndex (int index) noexcept
    {
        const int clamped = std::clamp (index, 0, numIndexValues - 1);
        return static_cast<float> (clamped) / static_cast<float> (numIndexValues - 1);
    }

    void sendGestureMark (std::uint8_t signal)
    {
        StateUpdateContext context (StateUpdateContext::unsetKind, signal);
        this->getModifier().notify (context);
    }
};
} // namespace lullspan
