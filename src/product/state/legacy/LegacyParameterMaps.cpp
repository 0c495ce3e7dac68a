#include "product/state/legacy/LegacyParameterMaps.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{

namespace
{
constexpr float stepOffset = 0.00001f;
constexpr float oneThird = 0.333333343f;
constexpr float bandEdge = 0.45f;
constexpr float curveScale = 0.04f;
} // namespace

float LegacyParameterMaps::fadeTimeVersion0To1 (float value) noexcept
{
    // A NaN or an infinity is damage, not a step: it stays as it is so that
    // the record is refused later. Finite values are bounded before
    // truncation (converting a huge float to int is undefined), and no
    // stored value below 0 means anything but the first step.
    if (! std::isfinite (value))
        return value;

    const auto bounded = value >= 0.0f ? std::min (value, 1.0f) : 0.0f;
    const auto oldStep = std::min ((int) ((bounded + stepOffset) * 10.0f), 9);
    return (float) oldStep / 11.0f;
}

float LegacyParameterMaps::smoothingVersion0To1 (float x) noexcept
{
    if (x < bandEdge)
    {
        const auto u = (bandEdge - x) / bandEdge;
        return std::pow (((u * u) * curveScale) * 2.0f, oneThird) * -bandEdge + bandEdge;
    }

    if (x > 0.55f)
    {
        const auto u = ((x + -1.0f) + bandEdge) / bandEdge;
        return ((std::pow (((u * u) * curveScale) * 2.0f, oneThird) * bandEdge) + 1.0f) + -bandEdge;
    }

    return x;
}

} // namespace lullspan
