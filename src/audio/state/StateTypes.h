#pragma once

#include "core/state/floats/FloatState.h"
#include "core/state/intbased/BoolState.h"
#include "core/state/intbased/EnumState.h"
#include "product/state/values/ProductEnums.h"

namespace lullspan
{
// How the audio side reads the audio-domain states: as plain values, once
// per sub-block, never through a modifier.
template <typename E>
inline int stateIndex (const SimpleStateModel<E>& state) noexcept
{
    return static_cast<int> (state.getValue());
}

inline float stateValue (const SimpleStateModel<float>& state) noexcept { return state.getValue(); }

inline bool stateIsOn (const SimpleStateModel<bool>& state) noexcept { return state.getValue(); }
} // namespace lullspan
