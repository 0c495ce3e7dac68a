/*
 * A one-pole stage computing y += (x - y) g per channel and writing y (low-pass) or x - y
 * (high-pass) in place. g is 1 - exp(-2 k 2^(9.5 v)), using the shared FilterAudioMath's k. A
 * steady port gets one g per block; a gliding port gets a g per sample from the vector routine.
 */
#include "audio/filters/OnePole.h"

#include "audio/filters/FilterAudioMath.h"
#include "audio/filters/FrequencyLaw.h"
#include "audio/filters/OnePoleCoefficients.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
namespace
{
// Chosen once, when the library is loaded.
const OnePoleCoefficientsFunction coefficientsFor = chooseOnePoleCoefficients();
} // namespace

OnePole::OnePole (const ServiceProvider& serviceProvider, ValuePort& frequencyPort, StereoBlock& stereoBlock)
    : AudioNode (serviceProvider),
      frequency (frequencyPort),
      block (stereoBlock),
      filterMath (*serviceProvider.getService<FilterAudioMath> (ServiceDomain::Shared))
{
}

void OnePole::clear() noexcept
{
    yLeft = 0.0f;
    yRight = 0.0f;
}

float OnePole::coefficient (float v) const noexcept
{
    // NaN and values at or below 0 become 0, and values above 1 become 1. At v = 0 the inner
    // exponential is 1, so a = exp(-2k).
    const double clamped = v > 0.0f ? (double) std::min (v, 1.0f) : 0.0;
    const double a = std::exp (-2.0 * filterMath.getK() * std::exp (clamped * frequencyLaw::octavesTimesLn2));
    return (float) (1.0 - a);
}

void OnePole::process (int numSamples, bool highPass) noexcept
{
    // Longer blocks are cut to maxSubBlockSize, the length of perSample.
    const int n = std::clamp (numSamples, 0, maxSubBlockSize);
    block.expand (n);

    float* left = block.left;
    float* right = block.right;
    // A gliding frequency has a coefficient per sample, computed for the
    // whole block at once before the (serial) filter runs.
    float perSample[maxSubBlockSize];
    const bool moving = frequency.perSample;
    if (moving)
        coefficientsFor (frequency.values[0], n, filterMath.getK(), perSample);
    const float constant = moving ? 0.0f : coefficient (frequency.first());

    for (int i = 0; i < n; ++i)
    {
        const float g = moving ? perSample[i] : constant;
        const float xl = left[i];
        const float xr = right[i];
        yLeft = yLeft + (xl - yLeft) * g;
        yRight = yRight + (xr - yRight) * g;
        // The high-pass is the input minus the low-pass state, so the two outputs sum back to the
        // input.
        left[i] = highPass ? xl - yLeft : yLeft;
        right[i] = highPass ? xr - yRight : yRight;
    }
}
} // namespace lullspan
