#pragma once

#include "audio/base/AudioNode.h"
#include "audio/ports/Port.h"
#include "audio/state/StateTypes.h"

namespace lullspan
{
class AudioMath;

// The on/off ramp of the effect, in time with the host's tempo: it writes
// the fade port, 1 while the effect is fully on and 0 while it is off,
// ramping between them over the chosen fade-in or fade-out time.
class Fade : public AudioNode
{
public:
    Fade (const ServiceProvider& serviceProvider, const BoolState& powerOn, const EnumState<Defs::FadeTime>& fadeIn,
          const EnumState<Defs::FadeTime>& fadeOut, ValuePort& fadePort);

    // Ramps the port over numSamples; run only while the host plays. The
    // first run starts at the current power state without a ramp.
    void step (int numSamples) noexcept;

    // Gain change per sample for a fade-time index; an index outside the
    // table takes the "1/16" length. Bars are four quarter notes.
    static double stepFor (int fadeTimeIndex, double sampleRate, double tempo) noexcept;

    float getGain() const noexcept { return gain; }
    bool isFirstRun() const noexcept { return firstRun; }

private:
    const BoolState& powerOn;
    const EnumState<Defs::FadeTime>& fadeIn;
    const EnumState<Defs::FadeTime>& fadeOut;
    ValuePort& port;
    const AudioMath& audioMath;
    bool firstRun = true;
    float gain = 0.0f;
};
} // namespace lullspan
