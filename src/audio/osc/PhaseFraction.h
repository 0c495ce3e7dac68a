#pragma once

#include <cmath>

namespace lullspan
{
// The position inside a cycle: p - trunc(p), plus 1 when that is negative,
// so that a negative phase (a pre-roll) still lands in [0, 1).
inline double phaseFraction (double phase) noexcept
{
    const double f = phase - std::trunc (phase);
    return f < 0.0 ? f + 1.0 : f;
}
} // namespace lullspan
