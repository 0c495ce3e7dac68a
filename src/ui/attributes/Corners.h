#pragma once

#include <algorithm>
#include <cfloat>

namespace lullspan
{
// Rounded corners of a drawn area: one radius and which corners it applies to.
// The default (radius 0) draws square corners whatever the flags say.
struct Corners
{
    // A radius of half the smaller side, which turns the short sides into
    // half circles; resolved against the drawn area at paint time.
    static constexpr float halfSmallerSide = -FLT_MAX;

    float radius = 0.0f;
    bool topLeft = true;
    bool topRight = true;
    bool bottomRight = true;
    bool bottomLeft = true;

    // The radius in pixels for an area of the given size.
    float resolveRadius (float width, float height) const noexcept
    {
        return radius == halfSmallerSide ? std::min (width, height) * 0.5f : radius;
    }

    bool operator== (const Corners& other) const noexcept
    {
        return radius == other.radius && topLeft == other.topLeft && topRight == other.topRight
               && bottomRight == other.bottomRight && bottomLeft == other.bottomLeft;
    }
    bool operator!= (const Corners& other) const noexcept { return ! operator== (other); }
};
} // namespace lullspan
