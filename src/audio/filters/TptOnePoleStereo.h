#pragma once

#include "audio/base/AudioNode.h"
#include "audio/ports/Port.h"
#include "audio/ports/StereoBlock.h"

#include <juce_dsp/juce_dsp.h>

namespace lullspan
{
class AudioMath;

// A topology-preserving one-pole stage on a stereo block, in place, with its
// low-pass, high-pass and first-order all-pass outputs. The port value v
// maps to minimumFrequency * 2^(octaves * v) Hz (not clamped); the
// normalised frequency is held below 0.4999 of the sample rate.
class TptOnePoleStereo : public AudioNode
{
public:
    enum class Output
    {
        lowPass,
        highPass,
        allPass,        // 2 lp - x
        negatedAllPass  // x - 2 lp
    };

    TptOnePoleStereo (const ServiceProvider& serviceProvider, ValuePort& frequency, StereoBlock& block,
                      float minimumFrequency = 20.0f, float octaves = 10.0f);

    void process (int numSamples, Output output) noexcept;
    void clear() noexcept { filter.reset(); }

    // The cut-off as a fraction of the sample rate for a port value v.
    float normalisedCutoff (float v) const noexcept;

private:
    ValuePort& frequency;
    StereoBlock& block;
    const AudioMath& audioMath;
    float minimumFrequency;
    float octaves;
    // Run at a sample rate of 1 so that it takes the normalised cut-off.
    juce::dsp::FirstOrderTPTFilter<float> filter;
};
} // namespace lullspan
