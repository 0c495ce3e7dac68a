#pragma once

#include "audio/base/AudioClient.h"
#include "audio/ports/Port.h"
#include "audio/ports/StereoBlock.h"

namespace lullspan
{
// Runs the wet path on the main block and mixes it with a copy of the block
// taken before: out = dry cos(m pi/2) + wet sin(m pi/2), where m is the mix
// port scaled by the on/off fade port, so switching the effect off also
// crossfades to dry with the equal-power law.
//
// The transport gate then blends that result linearly with the dry block:
// out = dry + (mixed - dry) g. Closed (the host stopped) it leaves the dry
// block itself, exactly; open it leaves the mix untouched. The blend is
// linear because dry and wet are the same signal while stopped, and an
// equal-power fade between equal signals would swell by 3 dB on the way.
//
// The mix port is scaled in place; its smoother rewrites it every sub-block.
// The copy of the dry block is taken only in sub-blocks that use it: at full
// wet with the gate open (the usual case while playing) it is left as it was.
class DryWetEqualPower : public AudioClient
{
public:
    DryWetEqualPower (const ServiceProvider& serviceProvider, StereoBlock& main, StereoBlock& dry,
                      ValuePort& mix, const ValuePort& fade, const ValuePort& transportGate, AudioClient& wet);

    void process (int numSamples) override;
    void reset() override { wet.reset(); }

private:
    bool takesDry() const noexcept;
    void applyFadeToMix (int numSamples) noexcept;
    void mix (int numSamples) noexcept;
    void blendWithDry (int numSamples) noexcept;

    StereoBlock& main;
    StereoBlock& dry;
    ValuePort& mixPort;
    const ValuePort& fadePort;
    const ValuePort& gatePort;
    AudioClient& wet;
};
} // namespace lullspan
