#pragma once

#include "audio/math/AudioMath.h"

namespace lullspan::test
{
// Drives the shared audio context the way the processor does around each
// host block: transport in, position history predicted, advanced after
// every sub-block.
struct HostTransport
{
    explicit HostTransport (AudioMath& math) : audioMath (math) {}

    void beginBlock (int numSamples, bool playing, double tempo, double quarterNotePosition)
    {
        const bool wasPlaying = audioMath.isPlaying();
        audioMath.setPlaying (playing);
        audioMath.setTempo (tempo);
        audioMath.setQuarterNotePosition (quarterNotePosition);
        audioMath.updatePositionHistory (numSamples, playing && ! wasPlaying);
    }

    // Continues from the extrapolated position.
    void beginBlock (int numSamples, bool playing, double tempo)
    {
        beginBlock (numSamples, playing, tempo, audioMath.getQuarterNotePosition());
    }

    void endSubBlock (int numSamples) { audioMath.advance (numSamples); }

    AudioMath& audioMath;
};
} // namespace lullspan::test
