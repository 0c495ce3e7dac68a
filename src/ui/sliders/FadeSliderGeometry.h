#pragma once

#include "ui/controls/ControlState.h"

#include <cmath>
#include <optional>

namespace lullspan
{
// Where a fade slider draws its handle and its progress line, and which
// step a click picks. The handle travels between x 6 and w - 17 on a
// fade-in (ascending) slider and between x 17 and w - 6 on a fade-out one.
namespace FadeSliderGeometry
{
    // The handle's centre; 0 without an adapter or below 24 pixels of width.
    inline float handleX (int width, float value, bool ascending, bool hasAdapter) noexcept
    {
        if (! hasAdapter || width < 24)
            return 0.0f;
        const auto track = static_cast<float> (width - 23);
        return ascending ? value * track + 6.0f : (1.0f - value) * track + 17.0f;
    }

    // The step a click at x sets (0 ... steps), computed in floating point
    // and rounded half away from zero. None when the track has no length or
    // there is nothing to choose from (fewer than two values).
    inline std::optional<int> clickIndex (float x, int width, int steps, bool ascending) noexcept
    {
        const double d = static_cast<double> (width) - 23.0;
        if (! (d > 0.0) || steps < 1 || ! std::isfinite (x))
            return std::nullopt;
        const double s = static_cast<double> (steps);
        const double k = ascending ? std::round ((x - 6.0) / d * s) : s - std::round ((x - 17.0) / d * s);
        return static_cast<int> (k < 0.0 ? 0.0 : (k > s ? s : k));
    }

    // 0 normal, 1 hovered, 2 pressed: the hover image only while the mouse is
    // near the handle, the pressed one wherever the press is.
    inline int handleImageIndex (ControlState state, bool nearHandle) noexcept
    {
        if (state == ControlState::DOWN)
            return 2;
        return state == ControlState::OVER && nearHandle ? 1 : 0;
    }

    // The x of the progress line, when one is drawn: only while the fade of
    // this slider's direction runs (fadeOn equals ascending), the progress
    // lies strictly between 0 and 1 and the strip has height.
    inline std::optional<int> progressLineX (int width, int height, float handle, bool ascending, bool fadeOn,
                                             float progress) noexcept
    {
        if (fadeOn != ascending || ! (progress > 0.0f && progress < 1.0f) || ! (height - 8 > 8))
            return std::nullopt;
        const float w = static_cast<float> (width);
        const float x = ascending ? progress * (handle - 6.0f) + 6.0f : w - progress * (w - handle - 6.0f) - 6.0f;
        return static_cast<int> (x);
    }
} // namespace FadeSliderGeometry
} // namespace lullspan
