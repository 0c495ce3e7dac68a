/*
 * Keeps the sample-rate constants and transport of one instance, and a power-of-two ring of
 * predicted quarter-note positions. Each host block calls updatePositionHistory, which writes
 * positions from writeIndex on and points readIndex at that start. advance then moves readIndex on
 * by each sub-block, so getHistoryPosition reads relative to the current sub-block. Every resize
 * of the ring starts both indices again at 0 and forgets the fraction table.
 */
#include "audio/math/AudioMath.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lullspan
{
namespace
{
// Smallest power of two not below value, so that masking with size - 1 wraps the ring; 5 gives 8,
// and anything up to 1 gives 1.
int nextPowerOfTwoAtLeast (std::int64_t value)
{
    std::int64_t size = 1;
    while (size < value)
        size <<= 1;
    return (int) size;
}
} // namespace

AudioMath::AudioMath (const ServiceProvider& serviceProvider)
    : ServiceProviderCarrier (serviceProvider), history (1, 0.0)
{
    // The members start at a rate of 1, so this first call sees a change, sizes the ring and tells
    // the listeners.
    setSampleRate (initialSampleRate, initialBlockSize);
}

AudioMath::~AudioMath()
{
    history.clear();
    history.shrink_to_fit();
    spanFractions.clear();
    spanFractions.shrink_to_fit();
}

void AudioMath::setSampleRate (double newSampleRate, int newBlockSize)
{
    if (! (std::isfinite (newSampleRate) && newSampleRate > 0.0))
        newSampleRate = sampleRate;
    newBlockSize = std::clamp (newBlockSize, 0, maxBlockSize);

    if (newSampleRate == sampleRate && newBlockSize == blockSize)
        return;

    const bool rateChanged = newSampleRate != sampleRate;
    sampleRate = newSampleRate;
    publishedSampleRate.store (newSampleRate, std::memory_order_relaxed);
    sampleRateFloat = (float) newSampleRate;
    inverseSampleRate = 1.0 / newSampleRate;
    inverseSampleRateFloat = (float) inverseSampleRate;
    blockSize = newBlockSize;

    // Three times the larger of 4096 and the block, rounded up: a 4096-sample block gives 12288,
    // hence 16384 entries.
    resizeHistory (nextPowerOfTwoAtLeast (3 * (std::int64_t) std::max (4096, newBlockSize)));

    if (rateChanged)
        call (&SamplerateListener::sampleRateChanged, newSampleRate);
}

void AudioMath::setTempo (double quarterNotesPerMinute) noexcept
{
    if (! std::isfinite (quarterNotesPerMinute))
        quarterNotesPerMinute = defaultTempo;
    tempo = std::max (1.0, quarterNotesPerMinute);
    publishedTempo.store (tempo, std::memory_order_relaxed);
}

void AudioMath::setQuarterNotePosition (double position) noexcept
{
    if (std::isfinite (position))
        quarterNotePosition = position;
}

void AudioMath::setTimeInSeconds (double seconds) noexcept
{
    if (std::isfinite (seconds))
        timeInSeconds = seconds;
}

void AudioMath::resetTransport() noexcept
{
    quarterNotePosition = 0.0;
    timeInSeconds = 0.0;
    positionJump = 0.0;
    smallCorrection = 0.0;
    writeIndex = 0;
    readIndex = 0;
    history[0] = 0.0;
}

void AudioMath::advance (int numSamples) noexcept
{
    const double seconds = (double) numSamples / sampleRate;
    quarterNotePosition += seconds * (tempo / 60.0);
    timeInSeconds += seconds;
    // The mask also folds a negative count back into the ring, since its size is a power of two.
    readIndex = (readIndex + numSamples) & historyMask;
}

void AudioMath::updatePositionHistory (int numSamples, bool playbackStarted)
{
    const double quarterNotesPerSample = (tempo / 60.0) * (1.0 / sampleRate);

    if (playbackStarted)
    {
        writeIndex = 0;
        readIndex = 0;
        history[0] = quarterNotePosition;
    }

    if (numSamples <= 0)
    {
        history[(std::size_t) writeIndex] = quarterNotePosition;
        return;
    }

    // Two block lengths: this block and a prediction of the next, whose first half the next call
    // overwrites because writeIndex moves on by numSamples only.
    const std::int64_t span = 2 * (std::int64_t) numSamples;
    // Growing clears the ring and sets writeIndex to 0, so earlier positions are lost.
    if ((std::int64_t) history.size() < span)
        resizeHistory (nextPowerOfTwoAtLeast (span));

    readIndex = writeIndex;
    const double spanD = (double) span;
    // The fractions j / span depend only on the block length, so they are
    // divided out once per length rather than once per entry of every block
    // (the divisions took more time than the rest of an idle graph).
    if (span != fractionsSpan)
    {
        for (std::int64_t j = 0; j < span; ++j)
            spanFractions[(std::size_t) j] = (double) j / spanD;
        fractionsSpan = span;
    }
    // Entry j becomes position + j quarter notes per sample; at 120 per minute and 48 kHz that is
    // j / 24000, whatever the span.
    const double step = spanD * quarterNotesPerSample;
    const double* fraction = spanFractions.data();
    // In at most two runs: up to the end of the ring, then from its start.
    const std::int64_t first = std::min (span, (std::int64_t) history.size() - writeIndex);
    double* out = history.data() + writeIndex;
    for (std::int64_t j = 0; j < first; ++j)
        out[j] = quarterNotePosition + fraction[j] * step;
    for (std::int64_t j = first; j < span; ++j)
        history[(std::size_t) (j - first)] = quarterNotePosition + fraction[j] * step;
    writeIndex = (writeIndex + numSamples) & historyMask;
}

void AudioMath::resizeHistory (int entries)
{
    history.assign ((std::size_t) std::max (1, entries), 0.0);
    spanFractions.assign (history.size(), 0.0);
    fractionsSpan = 0;
    historyMask = (int) history.size() - 1;
    writeIndex = 0;
    readIndex = 0;
}
} // namespace lullspan
