/*
 * Runs one first-order TPT filter from the library on two channels and derives the low-pass,
 * high-pass, all-pass or negated all-pass from its low-pass output. The filter is prepared at rate
 * 1.0, so its cutoff is a fraction of the sample rate: minimumFrequency * 2^(octaves v) / rate. A
 * steady port sets the cutoff once per block, and a gliding port sets it per sample.
 */
#include "audio/filters/TptOnePoleStereo.h"

#include "audio/math/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
TptOnePoleStereo::TptOnePoleStereo (const ServiceProvider& serviceProvider, ValuePort& frequencyPort,
                                    StereoBlock& stereoBlock, float minimum, float octaveRange)
    : AudioNode (serviceProvider),
      frequency (frequencyPort),
      block (stereoBlock),
      audioMath (*serviceProvider.getService<AudioMath> (ServiceDomain::Shared)),
      minimumFrequency (minimum),
      octaves (octaveRange)
{
    // Rate 1.0 lets setCutoffFrequency take normalised cutoffs. The block size and two channels
    // match one stereo sub-block.
    filter.prepare ({ 1.0, (juce::uint32) maxSubBlockSize, 2 });
    filter.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
}

float TptOnePoleStereo::normalisedCutoff (float v) const noexcept
{
    const float fn = std::exp2 (v * octaves) * minimumFrequency / audioMath.getSampleRateFloat();
    // Also maps NaN to 0 (a stage that holds its state).
    return fn > 0.0f ? std::min (fn, 0.4999f) : 0.0f;
}

void TptOnePoleStereo::process (int numSamples, Output output) noexcept
{
    const int n = std::clamp (numSamples, 0, maxSubBlockSize);
    block.expand (n);

    const bool moving = frequency.perSample;
    if (! moving)
        filter.setCutoffFrequency (normalisedCutoff (frequency.first()));

    for (int i = 0; i < n; ++i)
    {
        if (moving)
            filter.setCutoffFrequency (normalisedCutoff (frequency.values[0][i]));

        for (int channel = 0; channel < 2; ++channel)
        {
            float& sample = block.channel (channel)[i];
            const float x = sample;
            const float lp = filter.processSample (channel, x);
            switch (output)
            {
                case Output::lowPass: sample = lp; break;
                // The high-pass is the input minus the low-pass.
                case Output::highPass: sample = x - lp; break;
                // 2 lp - x equals lp minus the high-pass, which is the first-order all-pass; the
                // next case is its negation.
                case Output::allPass: sample = 2.0f * lp - x; break;
                case Output::negatedAllPass: sample = x - 2.0f * lp; break;
            }
        }
    }
}
} // namespace lullspan
