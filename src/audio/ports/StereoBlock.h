#pragma once

#include "audio/ports/Port.h"

#include <algorithm>

namespace lullspan
{
// One sub-block of stereo audio exchanged between the audio blocks. A
// constant block carries a single value (its first left sample) that stands
// for every sample of both channels.
struct StereoBlock
{
    alignas (16) float left[maxSubBlockSize] {};
    alignas (16) float right[maxSubBlockSize] {};
    bool perSample = false;

    bool isConstant() const noexcept { return !perSample; }
    float* channel (int index) noexcept { return index == 0 ? left : right; }
    const float* channel (int index) const noexcept { return index == 0 ? left : right; }

    void setConstant (float value) noexcept
    {
        left[0] = value;
        right[0] = value;
        perSample = false;
    }

    // Constant to per-sample: each channel repeats its own first sample.
    void expand (int numSamples) noexcept
    {
        if (perSample)
            return;
        const int n = std::clamp (numSamples, 0, maxSubBlockSize);
        std::fill (left, left + n, left[0]);
        std::fill (right, right + n, right[0]);
        perSample = true;
    }

    void clear (int numSamples) noexcept
    {
        const int n = std::clamp (numSamples, 0, maxSubBlockSize);
        std::fill (left, left + n, 0.0f);
        std::fill (right, right + n, 0.0f);
        perSample = true;
    }

    // Copies the flag and the first numSamples samples; a constant source
    // passes on only its value.
    void copyFrom (const StereoBlock& source, int numSamples) noexcept
    {
        perSample = source.perSample;
        if (perSample)
        {
            const int n = std::clamp (numSamples, 0, maxSubBlockSize);
            std::copy (source.left, source.left + n, left);
            std::copy (source.right, source.right + n, right);
        }
        else
        {
            left[0] = source.left[0];
            right[0] = source.left[0];
        }
    }
};
} // namespace lullspan
