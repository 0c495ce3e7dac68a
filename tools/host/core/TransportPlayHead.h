#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace lullspan::host
{
// What the host's transport does during a render. Times are render samples
// counted from the first sample handed to the processor.
struct TransportSettings
{
    double bpm = 120.0;
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;
    double startPpq = 0.0;                   // transport position when the render begins
    bool alwaysStopped = false;              // never starts playing
    juce::int64 playAtSample = 0;            // transport starts here (unless alwaysStopped)
    std::optional<juce::int64> stopAtSample; // transport stops here, if set
};

// A DAW-like transport. The render clock moves with advance(); the musical
// position moves only while the transport plays, so a stopped transport keeps
// reporting where it stopped. Positions are derived from whole played-sample
// counts, never accumulated, so they stay exact over long renders.
class TransportPlayHead final : public juce::AudioPlayHead
{
public:
    TransportPlayHead (TransportSettings settings, double sampleRate);

    juce::Optional<PositionInfo> getPosition() const override;

    bool isPlaying() const;
    juce::int64 getRenderSample() const { return renderSample; }
    double getSamplesPerQuarter() const { return samplesPerQuarter; }
    double getQuartersPerBar() const;

    // Render samples from now until the transport next starts or stops, so a
    // host can end its block there; std::numeric_limits<int64>::max() when
    // nothing changes any more.
    juce::int64 samplesUntilTransportChange() const;

    // Moves the render clock on; the samples of the span during which the
    // transport plays move the musical position on.
    void advance (int numSamples);

private:
    juce::int64 playedSamplesBefore (juce::int64 renderTime) const;

    TransportSettings settings;
    double sampleRate;
    double samplesPerQuarter;
    juce::int64 startSample;
    juce::int64 renderSample = 0;
    juce::int64 playedSamples = 0;
};
} // namespace lullspan::host
