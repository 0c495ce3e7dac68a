#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullspan::host
{
// A transport in 4/4 that the host starts and stops between blocks. Its
// position moves on only while it plays and is derived from the whole
// number of samples played, so two renders that play the same samples see
// the same positions, however they cut their blocks.
class SteppedPlayHead final : public juce::AudioPlayHead
{
public:
    SteppedPlayHead (double sampleRate, double bpm);

    juce::Optional<PositionInfo> getPosition() const override;

    void setPlaying (bool shouldPlay) { playing = shouldPlay; }
    bool isPlaying() const { return playing; }

    // Called after a block of numSamples.
    void advance (int numSamples);

private:
    double sampleRate;
    double bpm;
    bool playing = true;
    juce::int64 playedSamples = 0;
};
} // namespace lullspan::host
