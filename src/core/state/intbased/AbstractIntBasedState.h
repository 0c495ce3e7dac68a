#pragma once

#include "core/state/adapters/SimpleStateModelWithDefault.h"
#include "core/state/intbased/IntBasedStateStringConverter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace lullspan
{
// A leaf with a fixed number N of values (getNumValues), held as an index:
// a switch (bool, false = 0, true = 1) or an enumeration (its index).
//
// The index always stays within 0 to N - 1: tables, names and DSP choices
// are indexed with it, so every value that enters (setters, records,
// variants, documents) is clamped into that range. A switch takes any
// non-zero index as true.
//
// The normalised view is index / (N - 1); a normalised value gives the
// nearest index, halves going up. Next and previous wrap around. Gestures
// send nothing.
template <typename T>
class AbstractIntBasedState : public SimpleStateModelWithDefault<T, IntBasedStateStringConverter>
{
    static_assert (std::is_same_v<T, bool> || std::is_enum_v<T>, "int-based states hold bools or enumerations");
    using Base = SimpleStateModelWithDefault<T, IntBasedStateStringConverter>;

public:
    using Base::Base;

    virtual int getNumValues() const override = 0;

    static int toIndex (T value) noexcept
    {
        if constexpr (std::is_same_v<T, bool>)
            return value ? 1 : 0;
        else
            return static_cast<int> (value);
    }

    bool constrainValue (T& candidate) const override
    {
        if constexpr (! std::is_same_v<T, bool>)
            candidate = static_cast<T> (std::clamp (toIndex (candidate), 0, getNumValues() - 1));
        return true;
    }

    bool isContinuous() const override { return false; }

    float getDefaultNormalised() const override { return normalisedOf (getDefaultIndex()); }
    float getNormalised() const override { return normalisedOf (getIndex()); }

    // NaN leaves the state as it is.
    void setNormalised (float value, const StateUpdateContext& context) override
    {
        if (std::isnan (value))
            return;
        setIndex (indexOfNormalised (value), context);
    }

    juce::String getTextForNormalised (float value) const override
    {
        return this->getConverter().toString (indexOfNormalised (value));
    }

    int getDefaultIndex() const override { return toIndex (this->getDefaultValue()); }
    int getIndex() const override { return toIndex (this->getValue()); }

    void setIndex (int index, const StateUpdateContext& context) override
    {
        StateUpdateContext copy = this->settingContext (context);
        this->getLeafModifier().set (valueOfIndex (index), copy);
    }

    int getNextIndex() const override
    {
        const int n = getNumValues();
        return (getIndex() + 1) % n;
    }

    int getPreviousIndex() const override
    {
        const int n = getNumValues();
        return (n + getIndex() - 1) % n;
    }

    juce::String getTextForIndex (int index) const override { return this->getConverter().toString (index); }

    void beginGesture() override {}
    void endGesture() override {}

    juce::String getText() const override { return this->getConverter().toString (getIndex()); }

    // The nearest index of a normalised value (halves going up), within 0 to N - 1.
    int indexOfNormalised (float value) const noexcept
    {
        const int n = getNumValues();
        const float scaled = static_cast<float> (n - 1) * value + 0.5f;
        if (! (scaled > 0.0f))
            return 0;
        if (scaled >= static_cast<float> (n - 1))
            return n - 1;
        return static_cast<int> (scaled);
    }

protected:
    // The stored value for an index: a switch is on for any non-zero index,
    // an enumeration takes the index held to 0 to N - 1.
    T valueOfIndex (int index) const noexcept
    {
        if constexpr (std::is_same_v<T, bool>)
            return index != 0;
        else
            return static_cast<T> (std::clamp (index, 0, getNumValues() - 1));
    }

private:
    float normalisedOf (int index) const noexcept
    {
        const int n = getNumValues();
        if (n < 2)
            return 0.0f;
        return static_cast<float> (index) / static_cast<float> (n - 1);
    }
};
} // namespace lullspan
