#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lullspan
{
// A fast base-2 logarithm of a positive float, good to about 1e-4: the
// exponent from the bit pattern and a rational fit of the mantissa.
inline float fastLog2 (float x) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &x, sizeof bits);
    const std::uint32_t mantissaBits = (bits & 0x007fffffu) | 0x3f000000u; // scaled into [0.5, 1)
    float m = 0.0f;
    std::memcpy (&m, &mantissaBits, sizeof m);
    const float y = (float) bits * 1.1920928955078125e-7f;
    return y - 124.22551499f - 1.498030302f * m - 1.72587999f / (0.3520887068f + m);
}

// A level as a fraction of the 60 dB range below full scale: 0 dB gives 1,
// -60 dB gives 0; silence (0 or less) lands far below, near -240 dB.
inline float decibelFraction (float v) noexcept
{
    return (6.0f * fastLog2 (std::max (v, 1e-12f)) + 60.0f) / 60.0f;
}
} // namespace lullspan
