#pragma once

#include "audio/base/AudioNode.h"
#include "audio/osc/OscController.h"
#include "audio/state/StateTypes.h"

namespace lullspan
{
class AudioMath;

// Locks an oscillator to the host's musical position and a loop length: its
// frequency becomes one cycle per loop length and its phase counts loop
// cycles since the song's start, so its fraction is the position inside the
// current cycle.
class OscControllerBeat : public AudioNode, public OscController
{
public:
    OscControllerBeat (const ServiceProvider& serviceProvider, const EnumState<Defs::LfoLength>& loopLength);

    void updateFrequency (OscCore& osc) override;
    void update (OscCore& osc, int channel, int delaySamples) override;

    // Quarter notes per cycle of the current loop length.
    double currentBeats() const noexcept;

private:
    const EnumState<Defs::LfoLength>& loopLength;
    const AudioMath& audioMath;
};
} // namespace lullspan
