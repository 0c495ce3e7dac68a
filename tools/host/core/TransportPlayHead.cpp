/*
 * Implements a play head driven by a render clock. advance moves renderSample, and then the
 * played-sample count is recomputed from the settings' play and stop samples. getPosition derives
 * PPQ, bar and time in samples from that count, so the position stays still while the transport is
 * stopped. samplesUntilTransportChange lets a host end a block exactly where the transport starts
 * or stops.
 */
#include "host/core/TransportPlayHead.h"

#include <cmath>
#include <limits>

namespace lullspan::host
{
// These initialisers read settings and samplesPerQuarter, so they depend on the members being
// declared in this order. At 48000 Hz and 120 bpm a quarter is 24000 samples, and a startPpq of 8
// puts startSample at 192000.
TransportPlayHead::TransportPlayHead (TransportSettings s, double rate)
    : settings (std::move (s)),
      sampleRate (rate),
      samplesPerQuarter (rate * 60.0 / settings.bpm),
      startSample (std::llround (settings.startPpq * samplesPerQuarter))
{
    jassert (rate > 0.0 && settings.bpm > 0.0);
    jassert (settings.timeSigNumerator > 0 && settings.timeSigDenominator > 0);
}

double TransportPlayHead::getQuartersPerBar() const
{
    // For 6/8 this is 6 × 4 / 8 = 3 quarters per bar.
    return settings.timeSigNumerator * 4.0 / settings.timeSigDenominator;
}

juce::int64 TransportPlayHead::playedSamplesBefore (juce::int64 renderTime) const
{
    if (settings.alwaysStopped)
        return 0;
    auto end = renderTime;
    if (settings.stopAtSample)
        end = std::min (end, *settings.stopAtSample);
    // Counts the played samples in [0, renderTime). With playAtSample 1000, stopAtSample 5000 and
    // renderTime 7000, the count is 4000.
    return std::max<juce::int64> (0, end - settings.playAtSample);
}

bool TransportPlayHead::isPlaying() const
{
    // The transport is playing at renderSample exactly when that one sample adds to the played
    // count.
    return playedSamplesBefore (renderSample + 1) > playedSamplesBefore (renderSample);
}

juce::int64 TransportPlayHead::samplesUntilTransportChange() const
{
    auto next = std::numeric_limits<juce::int64>::max();
    if (settings.alwaysStopped)
        return next;
    // A start or stop at or before renderSample has already happened, so it is not reported.
    if (settings.playAtSample > renderSample)
        next = settings.playAtSample - renderSample;
    if (settings.stopAtSample && *settings.stopAtSample > renderSample)
        next = std::min (next, *settings.stopAtSample - renderSample);
    return next;
}

void TransportPlayHead::advance (int numSamples)
{
    jassert (numSamples >= 0);
    renderSample += numSamples;
    playedSamples = playedSamplesBefore (renderSample);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> TransportPlayHead::getPosition() const
{
    // Example: with startPpq 0 and 24000 samples per quarter, 100000 played samples give a PPQ of
    // about 4.17. In 4/4 that is bar 1, which starts at quarter 4.
    const auto ppq = settings.startPpq + (double) playedSamples / samplesPerQuarter;
    const auto quartersPerBar = getQuartersPerBar();
    const auto bar = std::floor (ppq / quartersPerBar);
    const auto timeInSamples = startSample + playedSamples;

    PositionInfo info;
    info.setBpm (settings.bpm);
    info.setTimeSignature (TimeSignature { settings.timeSigNumerator, settings.timeSigDenominator });
    info.setTimeInSamples (timeInSamples);
    info.setTimeInSeconds ((double) timeInSamples / sampleRate);
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (bar * quartersPerBar);
    info.setBarCount ((juce::int64) bar);
    info.setIsPlaying (isPlaying());
    info.setIsRecording (false);
    info.setIsLooping (false);
    return info;
}
} // namespace lullspan::host
