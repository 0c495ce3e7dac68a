/*
 * Derives an oscillator's rate and phase from the tempo, the host position and the loop-length
 * state, one cycle per loop length.
 */
#include "audio/osc/OscControllerBeat.h"

#include "audio/math/AudioMath.h"
#include "audio/osc/LoopLengths.h"
#include "audio/osc/OscCore.h"

namespace lullspan
{
OscControllerBeat::OscControllerBeat (const ServiceProvider& serviceProvider,
                                      const EnumState<Defs::LfoLength>& loopLengthState)
    : AudioNode (serviceProvider),
      loopLength (loopLengthState),
      audioMath (*serviceProvider.getService<AudioMath> (ServiceDomain::Shared))
{
}

double OscControllerBeat::currentBeats() const noexcept
{
    return loopLengths::beats (stateIndex (loopLength));
}

void OscControllerBeat::updateFrequency (OscCore& osc)
{
    osc.setFrequency (audioMath.getTempo() / (currentBeats() * 60.0));
}

void OscControllerBeat::update (OscCore& osc, int, int delaySamples)
{
    const double beats = currentBeats();
    // Example: 120 bpm with a one-bar loop of 4 beats gives 120 / 240 = 0.5 Hz.
    osc.setFrequency (audioMath.getTempo() / (beats * 60.0));
    // A position of 10 quarter notes in a 4-beat loop gives phase 2.5, half way into the third
    // cycle.
    osc.setPhase (audioMath.getHistoryPosition (delaySamples) / beats);
}
} // namespace lullspan
