/*
 * Names the enum leaf states by parameter and keeps their instantiation in one translation unit.
 */
#pragma once

#include "core/state/floats/FloatState.h"
#include "core/state/intbased/BoolState.h"
#include "core/state/intbased/EnumState.h"
#include "product/state/values/ProductEnums.h"

namespace lullspan
{
// The leaf states of the product's enumerated parameters.
using LoopLengthState = EnumState<Defs::LfoLength>;
using ModeState = EnumState<Defs::Mode>;
using FadeTimeState = EnumState<Defs::FadeTime>;
using BandState = EnumState<Defs::Band>;
using CrossoverSlopeState = EnumState<CrossoverFilterSlope>;

// Extern declarations stop each includer from instantiating these; ProductStates.cpp provides the
// single definitions.
extern template class EnumState<Defs::LfoLength>;
extern template class EnumState<Defs::Mode>;
extern template class EnumState<Defs::FadeTime>;
extern template class EnumState<Defs::Band>;
extern template class EnumState<CrossoverFilterSlope>;
} // namespace lullspan
