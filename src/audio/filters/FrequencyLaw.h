#pragma once

namespace lullspan::frequencyLaw
{
// A normalised value v maps to minimumFrequency * 2^(octaves * v) Hz.
inline constexpr float minimumFrequency = 25.0f;
inline constexpr float octaves = 9.5f;
// 9.5 ln 2, the exponent factor of the law for exp().
inline constexpr double octavesTimesLn2 = 6.58489821531948;
} // namespace lullspan::frequencyLaw
