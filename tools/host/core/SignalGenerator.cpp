/*
 * Turns a test-signal text into a SignalSpec and fills a fresh, cleared buffer with that signal at
 * a given sample rate. parseSignalSpec checks the kind and its value, and generateSignal calls the
 * fill routine for that kind. Each routine computes every sample from its index or from the seed
 * alone, so equal arguments give equal buffers.
 */
#include "host/core/SignalGenerator.h"

#include "host/core/NumberText.h"

#include <cmath>

namespace lullspan::host
{
std::optional<SignalSpec> parseSignalSpec (const juce::String& text)
{
    // Without a colon the whole trimmed text is the kind, and hasValue is false.
    const auto kind = text.upToFirstOccurrenceOf (":", false, false).trim();
    const auto hasValue = text.containsChar (':');
    double value = 0.0;
    if (hasValue && ! parseNumber (text.fromFirstOccurrenceOf (":", false, false), value))
        return std::nullopt;

    // Sine and clicks need a positive value, so "sine" alone and "clicks:0" are rejected. Noise
    // takes a non-negative whole seed and defaults to 1, so "noise:2.5" is rejected.
    if (kind == "sine" && hasValue && value > 0.0)
        return SignalSpec { SignalSpec::Kind::sine, value };
    if (kind == "clicks" && hasValue && value > 0.0)
        return SignalSpec { SignalSpec::Kind::clicks, value };
    if (kind == "noise" && (! hasValue || (value >= 0.0 && value == std::floor (value))))
        return SignalSpec { SignalSpec::Kind::noise, hasValue ? value : 1.0 };
    return std::nullopt;
}

namespace
{
void fillSine (juce::AudioBuffer<float>& buffer, double frequency, double sampleRate)
{
    // The phase comes from the sample index, so no error accumulates.
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // fmod keeps the phase in 0..1 before it is scaled by 2π. At 440 Hz and 48000 Hz, sample
        // 48000 is exactly 440 cycles and maps to phase 0.
        const auto cycles = std::fmod (frequency * i / sampleRate, 1.0);
        const auto v = sineAmplitude * (float) std::sin (juce::MathConstants<double>::twoPi * cycles);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.setSample (ch, i, v);
    }
}

void fillClicks (juce::AudioBuffer<float>& buffer, double perMinute, double sampleRate)
{
    const auto interval = sampleRate * 60.0 / perMinute;
    for (juce::int64 k = 0;; ++k)
    {
        // Each position is rounded from k times the interval rather than summed. At 70 per minute
        // and 48000 Hz the interval is 41142.857 samples, and click 7 lands on exactly 288000.
        const auto position = std::llround ((double) k * interval);
        if (position >= buffer.getNumSamples())
            break;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.setSample (ch, (int) position, clickAmplitude);
    }
}

void fillNoise (juce::AudioBuffer<float>& buffer, double seed)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        // Channel ch is seeded with seed × 7919 + ch, so the channels differ from one another
        // while the same seed repeats them. After scaling, nextFloat's 0..1 range becomes
        // −0.5..0.5.
        juce::Random random ((juce::int64) seed * 7919 + ch);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, noiseAmplitude * (2.0f * random.nextFloat() - 1.0f));
    }
}
} // namespace

juce::AudioBuffer<float> generateSignal (const SignalSpec& signalText, int numChannels, int numSamples,
                                         double sampleRate)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    // Clearing matters for clicks, because fillClicks writes only the click samples.
    buffer.clear();
    switch (signalText.kind)
    {
        case SignalSpec::Kind::sine:
            fillSine (buffer, signalText.value, sampleRate);
            break;
        case SignalSpec::Kind::clicks:
            fillClicks (buffer, signalText.value, sampleRate);
            break;
        case SignalSpec::Kind::noise:
            fillNoise (buffer, signalText.value);
            break;
    }
    return buffer;
}
} // namespace lullspan::host
