/*
 * Ramps the gate port between 0 (host stopped) and 1 (playing) by a fixed step per sample, and
 * writes a constant once the gain reaches the target.
 */
#include "audio/mix/TransportGate.h"

#include "audio/math/AudioMath.h"

#include <algorithm>

namespace lullspan
{
TransportGate::TransportGate (const ServiceProvider& serviceProvider)
    : AudioNode (serviceProvider), audioMath (*serviceProvider.getService<AudioMath> (ServiceDomain::Shared))
{
    // The port holds a constant 0 until the first step.
    port.setConstant (gain);
}

void TransportGate::step (int numSamples) noexcept
{
    const int n = std::clamp (numSamples, 0, maxSubBlockSize);
    const bool open = audioMath.isPlaying();
    const float target = open ? 1.0f : 0.0f;
    if (firstRun)
    {
        firstRun = false;
        gain = target;
    }
    if (gain == target)
    {
        port.setConstant (target);
        return;
    }

    // The sample rate is guarded positive and finite by AudioMath.
    const auto s = (float) (1.0 / std::max (1.0, rampSeconds * audioMath.getSampleRate()));
    float* values = port.data();
    port.perSample = true;
    for (int i = 0; i < n; ++i)
    {
        // Clamped so that the gain settles exactly on the target; at 48 kHz the step is 1/192, a
        // full ramp in 192 samples.
        gain = open ? std::min (1.0f, gain + s) : std::max (0.0f, gain - s);
        values[i] = gain;
    }
}
} // namespace lullspan
