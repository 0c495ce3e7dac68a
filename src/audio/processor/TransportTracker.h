#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace lullspan
{
class AudioMath;
class HostInfo;

// Keeps the shared transport in step with the host at the start of every
// block: tempo, playing state and musical position. The position is
// extrapolated from block to block and taken over from the host only when
// the two disagree noticeably (a jump) or agree almost exactly; small
// differences in between are the host's rounding and are ignored.
class TransportTracker
{
public:
    static constexpr double jumpThreshold = 0.001;  // quarter notes
    static constexpr double exactThreshold = 1e-10; // quarter notes

    enum class Change
    {
        none,
        started,
        stopped
    };

    TransportTracker (AudioMath& context, const HostInfo& host) noexcept : audioMath (context), hostInfo (host) {}

    // Reads the host's position (none without a play head or position) for
    // a block of numSamples and predicts the positions of its first samples
    // (at most getHistoryChunk of them).
    Change update (const std::optional<juce::AudioPlayHead::PositionInfo>& position, int numSamples);

    // The most samples whose positions one prediction covers without
    // growing the history (at least the largest block the host announced,
    // rounded down to whole sub-blocks). A longer host block is predicted in
    // chunks of this size, each starting at the position reached by then,
    // which gives the same positions as one prediction over a larger ring.
    int getHistoryChunk() const noexcept;

    // Predicts the positions of the next chunk of a long block, from the
    // current (advanced) position.
    void continueBlock (int numSamples);

private:
    AudioMath& audioMath;
    const HostInfo& hostInfo;
};
} // namespace lullspan
