#pragma once

#include "audio/base/AudioNode.h"
#include "audio/ports/Port.h"
#include "audio/ports/StereoBlock.h"

namespace lullspan
{
class FilterAudioMath;

// A 6 dB per octave one-pole stage that filters a stereo block in place at
// the frequency of its port (the normalised law of the crossover).
class OnePole : public AudioNode
{
public:
    OnePole (const ServiceProvider& serviceProvider, ValuePort& frequency, StereoBlock& block);

    void processLowPass (int numSamples) noexcept { process (numSamples, false); }
    void processHighPass (int numSamples) noexcept { process (numSamples, true); }

    void clear() noexcept;

    // 1 - a for a port value v (clamped to 0..1).
    float coefficient (float v) const noexcept;

private:
    void process (int numSamples, bool highPass) noexcept;

    ValuePort& frequency;
    StereoBlock& block;
    FilterAudioMath& filterMath;
    float yLeft = 0.0f;
    float yRight = 0.0f;
};
} // namespace lullspan
