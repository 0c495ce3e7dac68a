#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullspan::host
{
// The processor's state chunk, as a DAW stores it with a project: the exact
// bytes of getStateInformation, handed back unchanged to setStateInformation.
juce::Result saveStateChunk (juce::AudioProcessor& processor, const juce::File& file);
juce::Result loadStateChunk (juce::AudioProcessor& processor, const juce::File& file);
} // namespace lullspan::host
