#pragma once

#include "ui/controls/ControlState.h"

#include <array>
#include <functional>
#include <type_traits>

namespace lullspan
{
// One value per control state, in the order of the state numbers; T is
// usually a reference to a style attribute.
template <typename T>
class ControlStateValuesProvider
{
public:
    ControlStateValuesProvider (T normal, T over, T down, T on, T onOver, T onDown, T disabled)
        : values { { normal, over, down, on, onOver, onDown, disabled } }
    {
    }

    // States outside the seven give the NORMAL value.
    T get (ControlState state) const noexcept
    {
        const auto index = static_cast<int> (state);
        return values[static_cast<std::size_t> (index >= 0 && index < controlStateCount ? index : 0)];
    }

private:
    using Stored = std::conditional_t<std::is_reference_v<T>, std::reference_wrapper<std::remove_reference_t<T>>, T>;
    std::array<Stored, controlStateCount> values;
};
} // namespace lullspan
