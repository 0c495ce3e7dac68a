#pragma once

namespace lullspan
{
// The one-pole stage's 1 - a for `count` port values (each clamped to
// 0..1): 1 - exp (-2 k exp (v * octavesTimesLn2)), in double precision.
using OnePoleCoefficientsFunction = void (*) (const float* values, int count, double k, float* coefficients);

// The computation in the widest vectors the CPU running the process offers
// (the portable one where it has none), chosen once.
OnePoleCoefficientsFunction chooseOnePoleCoefficients() noexcept;
} // namespace lullspan
