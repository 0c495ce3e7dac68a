/*
 * Keeps a phase in cycles that grows by frequency over the shared sample rate per sample. advance
 * stores the wrapped old phase and wraps the new one, so after each advance the phase lies in [0,
 * 1).
 */
#include "audio/osc/DummyOsc.h"

#include "audio/math/AudioMath.h"
#include "audio/osc/PhaseFraction.h"

namespace lullspan
{
DummyOsc::DummyOsc (const ServiceProvider& serviceProvider)
    : AudioNode (serviceProvider),
      audioMath (*serviceProvider.getService<AudioMath> (ServiceDomain::Shared))
{
}

void DummyOsc::wrapPhase()
{
    // Passing through float holds the phase at single precision.
    phase = (double) (float) phaseFraction (phase);
}

float DummyOsc::getPhaseFraction() const
{
    return (float) phaseFraction (phase);
}

void DummyOsc::advance (int numSamples)
{
    previousPhase = phaseFraction (phase);
    phase = phaseFraction ((double) numSamples * (frequency / audioMath.getSampleRate()) + phase);
}
} // namespace lullspan
