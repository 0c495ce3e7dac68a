#pragma once

#include "host/core/TransportPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace lullspan::host
{
struct RenderSettings
{
    double sampleRate = 48000.0;
    // Block sizes used in turn, repeating; { 512 } for a steady host.
    std::vector<int> blockSizes { 512 };
    TransportSettings transport;
};

// Asks the processor for main input and output buses of numChannels each
// (mono or stereo), as a host does before preparing it.
juce::Result configureBuses (juce::AudioProcessor& processor, int numChannels);

// Plays the input through the processor as a host does: buses sized to the
// input's channels, prepareToPlay with the largest block size, the blocks of
// the pattern (a block also ends where the transport starts or stops, so
// transport changes land on their exact sample), then releaseResources.
// The output has the input's channels and length.
juce::Result render (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                     const RenderSettings& settings, juce::AudioBuffer<float>& output);
} // namespace lullspan::host
