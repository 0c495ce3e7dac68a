#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>

namespace lullspan::test
{
// A transport playing at 120 bpm in 4/4 at 48 kHz whose position a host
// thread moves on, block by block.
struct MovingPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        const auto samples = position.load();
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setTimeInSamples (samples);
        info.setTimeInSeconds ((double) samples / 48000.0);
        info.setPpqPosition ((double) samples / 24000.0);
        info.setPpqPositionOfLastBarStart (std::floor ((double) samples / 96000.0) * 4.0);
        return info;
    }

    std::atomic<juce::int64> position { 0 };
};
} // namespace lullspan::test
