/*
 * Turns the power state into the fade port. Once settled it writes a constant 1 or 0; otherwise it
 * moves the gain toward the target by a fixed step per sample and writes every sample. The length
 * comes from the fade-in or fade-out choice, whichever way the gain moves.
 */
#include "audio/mix/Fade.h"

#include "audio/math/AudioMath.h"

#include <algorithm>

namespace lullspan
{
Fade::Fade (const ServiceProvider& serviceProvider, const BoolState& powerOnState,
            const EnumState<Defs::FadeTime>& fadeInState, const EnumState<Defs::FadeTime>& fadeOutState,
            ValuePort& fadePort)
    : AudioNode (serviceProvider),
      powerOn (powerOnState),
      fadeIn (fadeInState),
      fadeOut (fadeOutState),
      port (fadePort),
      audioMath (*serviceProvider.getService<AudioMath> (ServiceDomain::Shared))
{
}

double Fade::stepFor (int index, double sampleRate, double tempo) noexcept
{
    // Tempo cases invert a note length in samples (60 sample rate / tempo per quarter). At 120 and
    // 48 kHz the default gives 120 / 720000, so 6000 samples, a sixteenth of 0.125 s.
    switch (index)
    {
        case 0: return 1.0;                          // "Instant": one sample
        case 1: return 1.0 / (0.004 * sampleRate);   // "Fast": 4 ms
        case 3: return tempo / (30.0 * sampleRate);  // "1/8"
        case 4: return tempo / (60.0 * sampleRate);  // "1/4"
        case 5: return tempo / (120.0 * sampleRate); // "1/2"
        case 6: return tempo / (240.0 * sampleRate); // "1 Bar"
        case 7: return tempo / (480.0 * sampleRate);
        case 8: return tempo / (960.0 * sampleRate);
        case 9: return tempo / (1920.0 * sampleRate);
        case 10: return tempo / (3840.0 * sampleRate);
        case 2:
        default: return tempo / (15.0 * sampleRate); // "1/16"
    }
}

void Fade::step (int numSamples) noexcept
{
    const int n = std::clamp (numSamples, 0, maxSubBlockSize);
    const bool on = stateIsOn (powerOn);

    if (firstRun)
    {
        firstRun = false;
        gain = on ? 1.0f : 0.0f;
    }

    const float target = on ? 1.0f : 0.0f;
    if (gain == target)
    {
        port.setConstant (target);
        return;
    }

    const auto s = (float) stepFor (stateIndex (on ? fadeIn : fadeOut), audioMath.getSampleRate(), audioMath.getTempo());
    float* values = port.data();
    port.perSample = true;
    for (int i = 0; i < n; ++i)
    {
        // Clamped so that the last step lands exactly on the target, which the equality test above
        // then treats as settled.
        gain = on ? std::min (1.0f, gain + s) : std::max (0.0f, gain - s);
        values[i] = gain;
    }
}
} // namespace lullspan
