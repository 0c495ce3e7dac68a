#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace lullspan::host
{
// A test signal, written as "sine:<Hz>", "clicks:<per minute>" or
// "noise[:<seed>]".
struct SignalSpec
{
    enum class Kind
    {
        sine,
        clicks,
        noise
    };

    Kind kind = Kind::sine;
    double value = 440.0; // frequency, clicks per minute or noise seed
};

std::optional<SignalSpec> parseSignalSpec (const juce::String& text);

constexpr float sineAmplitude = 0.5f;
constexpr float clickAmplitude = 1.0f;
constexpr float noiseAmplitude = 0.5f;

// Fills a buffer of numChannels x numSamples. The result depends only on the
// arguments: sines and clicks are the same on every channel, noise is drawn
// per channel from a generator seeded with the signalText's seed and the channel.
// Each click is a single sample, the first at sample 0.
juce::AudioBuffer<float> generateSignal (const SignalSpec& signalText, int numChannels, int numSamples,
                                         double sampleRate);
} // namespace lullspan::host
