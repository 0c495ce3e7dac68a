/*
 * Explicit instantiation definitions of the five enum states, matching the header's extern
 * declarations.
 */
#include "product/state/ProductStates.h"

namespace lullspan
{
template class EnumState<Defs::LfoLength>;
template class EnumState<Defs::Mode>;
template class EnumState<Defs::FadeTime>;
template class EnumState<Defs::Band>;
template class EnumState<CrossoverFilterSlope>;
} // namespace lullspan
