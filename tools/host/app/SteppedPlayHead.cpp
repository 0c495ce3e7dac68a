/*
 * Reports a 4/4 transport position computed only from the count of samples played, which advance
 * adds to only while playing, so the host calls advance once after each block.
 */
#include "app/SteppedPlayHead.h"

#include <cmath>

namespace lullspan::host
{
namespace
{
constexpr int beatsPerBar = 4;
}

SteppedPlayHead::SteppedPlayHead (double rate, double tempo) : sampleRate (rate), bpm (tempo) {}

juce::Optional<juce::AudioPlayHead::PositionInfo> SteppedPlayHead::getPosition() const
{
    PositionInfo info;
    // At 120 bpm and 48000 Hz, 48000 samples give 2.0 quarters, bar 0 starting at 0; 192000
    // samples give 8.0 quarters, bar 2 starting at 8.
    const auto quarters = (double) playedSamples * bpm / (60.0 * sampleRate);
    info.setIsPlaying (playing);
    info.setBpm (bpm);
    info.setTimeSignature (TimeSignature { beatsPerBar, 4 });
    info.setTimeInSamples (playedSamples);
    info.setTimeInSeconds ((double) playedSamples / sampleRate);
    info.setPpqPosition (quarters);
    info.setPpqPositionOfLastBarStart (std::floor (quarters / beatsPerBar) * beatsPerBar);
    info.setBarCount ((juce::int64) std::floor (quarters / beatsPerBar));
    return info;
}

void SteppedPlayHead::advance (int numSamples)
{
    if (playing)
        playedSamples += numSamples;
}
} // namespace lullspan::host
