#pragma once

#include "audio/ports/StereoBlock.h"

#include <cmath>
#include <functional>

namespace lullspan::test
{
inline constexpr double twoPi = 6.283185307179586;

// Fills a block with a sine that continues across calls (sampleIndex is
// the running position of the first sample).
inline void fillSine (StereoBlock& block, int numSamples, double frequency, double sampleRate,
                      long long sampleIndex, float amplitude = 1.0f)
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto v = (float) (amplitude * std::sin (twoPi * frequency * (double) (sampleIndex + i) / sampleRate));
        block.left[i] = v;
        block.right[i] = v;
    }
    block.perSample = true;
}

// Peak amplitude of a stage's steady-state answer to a sine: runs `blocks`
// sub-blocks of 512 samples through process and measures the last quarter.
inline float steadySineGain (StereoBlock& block, double frequency, double sampleRate,
                             const std::function<void (int)>& process, int blocks = 64)
{
    float peak = 0.0f;
    for (int b = 0; b < blocks; ++b)
    {
        fillSine (block, 512, frequency, sampleRate, (long long) b * 512);
        process (512);
        if (b >= blocks * 3 / 4)
            for (int i = 0; i < 512; ++i)
                peak = std::max (peak, std::abs (block.left[i]));
    }
    return peak;
}
} // namespace lullspan::test
