#pragma once

namespace lullspan
{
// The equal-power gains of `count` mix values m (the port holds 0..1):
// wet[i] = sin (m[i] pi / 2), dry[i] = cos (m[i] pi / 2), each within a few
// units in the last place of the single-precision functions.
using EqualPowerGainsFunction = void (*) (const float* mix, int count, float* wet, float* dry);

// The computation in the widest vectors the CPU running the process offers
// (the portable one where it has none), chosen once.
EqualPowerGainsFunction chooseEqualPowerGains() noexcept;
} // namespace lullspan
