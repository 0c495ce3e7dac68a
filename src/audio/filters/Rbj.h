#pragma once

#include "audio/base/AudioNode.h"
#include "audio/ports/Port.h"
#include "audio/ports/StereoBlock.h"

#include <array>

namespace lullspan
{
class AudioMath;

// A second-order Butterworth section (audio-cookbook low-pass or high-pass,
// q = 1/sqrt 2) filtering a stereo block in place in direct form I. The port
// value v maps to 25 * 2^(9.5 v) Hz, capped at sampleRate / 2.02.
class Rbj : public AudioNode
{
public:
    struct Coefficients
    {
        float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    };

    Rbj (const ServiceProvider& serviceProvider, ValuePort& frequency, StereoBlock& block);

    void processLowPass (int numSamples) noexcept { process (numSamples, false); }
    void processHighPass (int numSamples) noexcept { process (numSamples, true); }

    // Zeroes coefficients and filter memory.
    void clear() noexcept;

    double frequencyFor (float v) const noexcept;
    Coefficients design (float v, bool highPass) const noexcept;
    const Coefficients& current() const noexcept { return coefficients; }

private:
    struct ChannelState
    {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    void process (int numSamples, bool highPass) noexcept;

    ValuePort& frequency;
    StereoBlock& block;
    const AudioMath& audioMath;
    Coefficients coefficients;
    std::array<ChannelState, 2> state {};
};
} // namespace lullspan
