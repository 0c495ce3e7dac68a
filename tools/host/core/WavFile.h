#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lullspan::host
{
struct AudioData
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

// Reads any WAV file that juce::WavAudioFormat understands, as floats.
juce::Result readWav (const juce::File& file, AudioData& result);

// Writes 32-bit float WAV, so every sample survives the round trip exactly.
// An existing file is replaced.
juce::Result writeWav (const juce::File& file, const AudioData& audio);
} // namespace lullspan::host
