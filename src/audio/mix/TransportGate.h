#pragma once

#include "audio/base/AudioNode.h"
#include "audio/ports/Port.h"

namespace lullspan
{
class AudioMath;

// The share of the dry/wet mix in the output, the rest being the input: 0
// while the host is stopped, so that the input passes unchanged (dry and wet
// are then the same signal, and their equal-power mix would lift the level
// by up to 3 dB), 1 while it plays. A transport change ramps it linearly
// over rampSeconds, so the output moves between the input and the mix
// without a step: as short as the "Fast" fade of the effect and about as
// long as the default crossfade at a cycle start.
class TransportGate : public AudioNode
{
public:
    static constexpr double rampSeconds = 0.004;

    explicit TransportGate (const ServiceProvider& serviceProvider);

    // Writes the port for numSamples: constant while settled, per sample
    // while ramping. The first step starts at the transport's state without
    // a ramp, as there is no earlier output to join.
    void step (int numSamples) noexcept;

    const ValuePort& getPort() const noexcept { return port; }
    float getGain() const noexcept { return gain; }

private:
    const AudioMath& audioMath;
    ValuePort port;
    bool firstRun = true;
    float gain = 0.0f;
};
} // namespace lullspan
