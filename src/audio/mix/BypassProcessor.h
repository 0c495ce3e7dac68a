#pragma once

#include "audio/base/AudioNode.h"
#include "audio/delay/LatencyCompensationDelay.h"
#include "audio/math/SamplerateListener.h"
#include "audio/ports/StereoBlock.h"
#include "core/services/Service.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace lullspan
{
class AudioMath;

// Replaces the processed output by the unprocessed input while the plug-in
// is bypassed. The switch is immediate in both directions (no crossfade, so
// no delay of the dry signal either); the effect keeps running underneath so
// that its state stays current.
class BypassProcessor : public AudioNode, public SamplerateFollower, public Service
{
public:
    BypassProcessor (const ServiceProvider& serviceProvider, AudioMath& audioMath);

    void setBypassed (bool shouldBeBypassed) noexcept;
    bool isBypassed() const noexcept { return bypassed; }

    // Share of the processed signal in the output: 0 while bypassed, else 1.
    float getGain() const noexcept { return gain; }
    int getLatencySamples() const noexcept { return latencySamples; }

    void sampleRateChanged (double sampleRate) override;

    // Back to the settled state of the current bypass flag, dry memory cleared.
    void reset() noexcept;

    // Keeps the input of a sub-block (channel 1, or channel 0 again for a
    // mono buffer) before it is processed, when it may be needed afterwards.
    void captureDry (const juce::AudioBuffer<float>& buffer, int offset, int length) noexcept;

    // While bypassed, writes the kept input over the processed sub-block.
    void restoreDry (juce::AudioBuffer<float>& buffer, int offset, int length) const noexcept;

    const StereoBlock& getDryBlock() const noexcept { return dry; }

private:
    void settle() noexcept;

    bool bypassed = false;
    float gain = 1.0f;
    int latencySamples = 0;
    LatencyCompensationDelay dryDelay;
    StereoBlock dry;
};
} // namespace lullspan
