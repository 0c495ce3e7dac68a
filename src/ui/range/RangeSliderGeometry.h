#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace lullspan
{
// The positions on a range slider's track, as x coordinates in the control:
// a low handle, a centre bar of at least the minimum middle size and a high
// handle, inside the left and right borders. Values are clamped for display
// so that low stays at least the minimum distance below high.
struct RangeSliderGeometry
{
    // Zones under the mouse.
    enum Zone
    {
        noZone = 0,
        lowZone = 1,
        centerZone = 2,
        highZone = 3
    };

    RangeSliderGeometry (int controlWidth, int handle, int middle, float distance, float left, float right) noexcept
        : width (controlWidth),
          handleSize (handle),
          minimumMiddleSize (middle),
          minimumDistance (usableDistance (distance)),
          borderLeft (truncate (left)),
          borderRight (truncate (right)),
          trackLength (truncate (static_cast<double> (width)
                                 - (2.0 * handleSize + minimumMiddleSize + truncate (static_cast<double> (left) + right))))
    {
    }

    // A distance the geometry can divide by 1 - distance with: otherwise 0.
    static float usableDistance (float distance) noexcept
    {
        return distance >= 0.0f && distance < 1.0f ? distance : 0.0f;
    }

    // Toward zero; 0 for NaN and the int range's ends beyond it, so that no
    // style or value can make the truncation undefined.
    static int truncate (double v) noexcept
    {
        if (! (v == v))
            return 0;
        constexpr double lowest = std::numeric_limits<int>::min();
        constexpr double highest = std::numeric_limits<int>::max();
        return static_cast<int> (std::clamp (std::trunc (v), lowest, highest));
    }

    float clampLow (float low) const noexcept { return low < 0.0f ? 0.0f : std::min (low, 1.0f - minimumDistance); }

    float clampHigh (float high, float clampedLow) const noexcept
    {
        return high < clampedLow + minimumDistance ? clampedLow + minimumDistance : std::min (high, 1.0f);
    }

    int lowPosition (float clampedLow) const noexcept
    {
        return borderLeft + handleSize / 2 + truncate (pixelsOf (clampedLow));
    }

    int highPosition (float clampedHigh) const noexcept
    {
        return borderLeft + handleSize + minimumMiddleSize + handleSize / 2
               + truncate (pixelsOf (clampedHigh - minimumDistance));
    }

    // The track pixels of a value offset (L * v / (1 - md)), in float as the
    // grid of the centre gesture uses it.
    float pixelsOf (float v) const noexcept
    {
        return static_cast<float> (trackLength) * v / (1.0f - minimumDistance);
    }

    // The zone at x for display-clamped positions of low and high.
    int zoneAt (int x, int lowPos, int highPos, bool withCenterZone) const noexcept
    {
        if (! withCenterZone)
            return x < (lowPos + highPos) / 2 ? lowZone : highZone;
        if (x < lowPos + handleSize / 2)
            return lowZone;
        if (x < highPos - handleSize / 2)
            return centerZone;
        if (x < width)
            return highZone;
        return noZone;
    }

    int width;
    int handleSize;
    int minimumMiddleSize;
    float minimumDistance;
    int borderLeft;
    int borderRight;
    // L: the pixels low (and high) can travel; the track is unusable at 0 or
    // below.
    int trackLength;
};
} // namespace lullspan
