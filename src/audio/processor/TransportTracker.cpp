/*
 * Reads the host's play position once per block into the shared AudioMath. It sets the tempo,
 * playing state and position, and reports whether playback started or stopped. continueBlock then
 * advances the position history for each later stretch of the same block.
 */
#include "audio/processor/TransportTracker.h"

#include "audio/math/AudioMath.h"
#include "audio/ports/Port.h"
#include "audio/processor/HostInfo.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
// Missing fields fall back to the default tempo, position 0, stopped and a denominator of 4.
TransportTracker::Change TransportTracker::update (const std::optional<juce::AudioPlayHead::PositionInfo>& position,
                                                   int numSamples)
{
    double tempo = 0.0;
    double quarterNotes = 0.0;
    double seconds = 0.0;
    bool playing = false;
    int denominator = 4;

    if (position.has_value())
    {
        tempo = position->getBpm().orFallback (AudioMath::defaultTempo);
        quarterNotes = position->getPpqPosition().orFallback (0.0);
        seconds = position->getTimeInSeconds().orFallback (0.0);
        playing = position->getIsPlaying();
        if (const auto signature = position->getTimeSignature())
            denominator = signature->denominator;
    }
    if (! std::isfinite (tempo))
        tempo = AudioMath::defaultTempo;
    if (! std::isfinite (quarterNotes))
        quarterNotes = audioMath.getQuarterNotePosition();

    const bool wasPlaying = audioMath.isPlaying();
    audioMath.setTempo (hostInfo.scaleTempo (tempo, denominator));
    audioMath.setPlaying (playing);

    // Cleared on every block, so a jump or a correction is reported only for the block in which it
    // was found.
    audioMath.setPositionJump (0.0);
    audioMath.setSmallCorrection (0.0);
    if (playing)
    {
        const double difference = quarterNotes - audioMath.getQuarterNotePosition();
        // Large differences jump, tiny ones are taken exactly; a difference between the two
        // thresholds leaves the tracked position unchanged.
        if (std::abs (difference) > jumpThreshold)
        {
            audioMath.setQuarterNotePosition (quarterNotes);
            audioMath.setPositionJump (difference);
        }
        else if (std::abs (difference) < exactThreshold)
        {
            audioMath.setQuarterNotePosition (quarterNotes);
            audioMath.setSmallCorrection (difference);
        }
        audioMath.setTimeInSeconds (seconds);
    }

    // Capped at one history chunk. The start flag is set only on the block where playback begins.
    audioMath.updatePositionHistory (std::min (std::max (0, numSamples), getHistoryChunk()), playing && ! wasPlaying);

    if (playing == wasPlaying)
        return Change::none;
    return playing ? Change::started : Change::stopped;
}
} // namespace lullspan

namespace lullspan
{
int TransportTracker::getHistoryChunk() const noexcept
{
    // A prediction covers twice its length; a third of the ring stays for
    // reading back into earlier blocks, as with the prepared block size.
    const int third = audioMath.getHistorySize() / 3;
    // With a ring of 5000 and a maxSubBlockSize of 512, the third is 1666, minus 1666 % 512 = 130,
    // giving 1536. A small ring still yields one sub-block.
    return std::max (maxSubBlockSize, third - third % maxSubBlockSize);
}

void TransportTracker::continueBlock (int numSamples)
{
    audioMath.updatePositionHistory (std::min (std::max (0, numSamples), getHistoryChunk()), false);
}
} // namespace lullspan
