/*
 * Test helpers that drive the product's processor without a host: a play head moved by hand, noise
 * input, checks for bad samples and exact buffer equality, decoding of saved state chunks, and a
 * processor prepared with a chosen rate, block size and bus width. The chunk helpers chain:
 * withoutSaveTime decodes through decodeChunk, drops the "timestamp" property and writes the tree
 * back out, so two saves of the same state compare equal byte for byte.
 */
#pragma once

#include "audio/product/AudioProcessor.h"
#include "support/MessageLoopStep.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>

namespace lullspan::test
{
// A host transport that a test moves by hand.
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        // When hasPosition is false the play head reports no position at all; when hasTempo is
        // false the position carries no tempo.
        if (! hasPosition)
            return {};
        PositionInfo info;
        info.setIsPlaying (playing);
        if (hasTempo)
            info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setTimeInSeconds (seconds);
        // Only the denominator can be set; the numerator stays 4.
        info.setTimeSignature (TimeSignature { 4, denominator });
        return info;
    }

    // Moves on by numSamples at sampleRate while playing.
    void advance (int numSamples, double sampleRate)
    {
        if (! playing)
            return;
        seconds += numSamples / sampleRate;
        // Example: 512 samples at 48000 Hz add 0.010667 s, and at 120 bpm 0.010667 × 2 = 0.021333
        // quarter notes; bpm is used here even when hasTempo is false.
        ppq += numSamples / sampleRate * bpm / 60.0;
    }

    bool hasPosition = true;
    bool hasTempo = true;
    bool playing = false;
    double bpm = 120.0;
    double ppq = 0.0;
    double seconds = 0.0;
    int denominator = 4;
};

// nextFloat gives a value in [0, 1), so each sample lies in [-amplitude, amplitude).
inline void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float amplitude = 0.5f)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
}

// Non-finite samples and denormals both count.
inline int countBadSamples (const juce::AudioBuffer<float>& buffer)
{
    int bad = 0;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float v = buffer.getSample (ch, i);
            bad += (! std::isfinite (v) || std::fpclassify (v) == FP_SUBNORMAL) ? 1 : 0;
        }
    return bad;
}

inline bool buffersEqual (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // The shapes must match first; samples are then compared with exact float equality, so a NaN
    // sample makes two buffers unequal.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return false;
    return true;
}

// The tree a saved chunk holds ("#zip#", a zero byte, then a zlib stream).
inline juce::ValueTree decodeChunk (const juce::MemoryBlock& chunk)
{
    constexpr size_t markerSize = 6;
    // The marker is six bytes, but only its five characters are compared; a chunk no longer than
    // the marker, or one without it, yields an invalid tree.
    if (chunk.getSize() <= markerSize || std::memcmp (chunk.getData(), "#zip#", 5) != 0)
        return {};
    juce::MemoryInputStream compressed (static_cast<const char*> (chunk.getData()) + markerSize,
                                        chunk.getSize() - markerSize, false);
    // zlibFormat reads a bare zlib stream with no gzip header; false means this stream does not
    // delete the wrapped one.
    juce::GZIPDecompressorInputStream inflated (&compressed, false, juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock plain;
    inflated.readIntoMemoryBlock (plain);
    return juce::ValueTree::readFromData (plain.getData(), plain.getSize());
}

// A chunk's tree without its save time, in the binary form, for comparing.
inline juce::MemoryBlock withoutSaveTime (const juce::MemoryBlock& chunk)
{
    auto tree = decodeChunk (chunk);
    tree.removeProperty ("timestamp", nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

// The product's processor, prepared like a host prepares it.
inline std::unique_ptr<AudioProcessor> makePreparedProcessor (double sampleRate = 48000.0, int blockSize = 512,
                                                              int channels = 2)
{
    auto processor = std::make_unique<AudioProcessor>();
    // Any count other than 1 gives stereo, so 6 channels still means stereo.
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    processor->setBusesLayout (layout);
    // Rate and block size are set before prepareToPlay so the processor reports them while it
    // prepares.
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}
} // namespace lullspan::test
