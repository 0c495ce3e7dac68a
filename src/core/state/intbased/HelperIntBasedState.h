/*
 * Fixes the number of values N of an int-based state at compile time and clamps the default into 0
 * to N - 1 before the base stores it; IntBasedState only swaps the template arguments so the value
 * type comes first.
 */
#pragma once

#include "core/state/intbased/AbstractIntBasedState.h"

#include <algorithm>

namespace lullspan
{
// An int-based state with the fixed number of values N.
template <int N, typename T>
class HelperIntBasedState : public AbstractIntBasedState<T>
{
    static_assert (N >= 1, "a state has at least one value");

public:
    static constexpr int numValues = N;

    explicit HelperIntBasedState (T defaultValue,
                                  std::shared_ptr<const IntBasedStateStringConverter> converter =
                                      IntBasedStateStringConverter::getShared())
        : AbstractIntBasedState<T> (inRange (defaultValue), std::move (converter))
    {
    }

    int getNumValues() const override { return N; }

private:
    static T inRange (T value) noexcept
    {
        // A bool already lies within 0 to 1, so it passes unchanged; an enumeration value of 5
        // with N = 4 is clamped to 3.
        if constexpr (std::is_same_v<T, bool>)
            return value;
        else
            return static_cast<T> (std::clamp (static_cast<int> (value), 0, N - 1));
    }
};

template <typename T, int N>
class IntBasedState : public HelperIntBasedState<N, T>
{
public:
    using HelperIntBasedState<N, T>::HelperIntBasedState;
};
} // namespace lullspan
