#pragma once

#include "audio/base/AudioNode.h"
#include "core/state/floats/FloatState.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace lullspan
{
// The output volume of the plug-in state (not saved), applied to the whole
// block after processing.
class MasterVolume : public AudioNode
{
public:
    MasterVolume (const ServiceProvider& serviceProvider, const SimpleStateModel<float>& mainVolume) noexcept
        : AudioNode (serviceProvider), volume (mainVolume)
    {
    }

    // Leaves the buffer untouched at exactly 1, clears it at 0 and scales it
    // otherwise (a value that is not finite counts as 1).
    void apply (juce::AudioBuffer<float>& buffer) const noexcept;

    float getVolume() const noexcept { return volume.getValue(); }

private:
    const SimpleStateModel<float>& volume;
};
} // namespace lullspan
