#include "audio/filters/FilterAudioMath.h"

#include "audio/math/AudioMath.h"

namespace lullspan
{
FilterAudioMath::FilterAudioMath (AudioMath& audioMath)
{
    audioMath.addListener (this);
    // The shared context may never change its rate again (a host running at
    // its initial 44.1 kHz), so the constant must not wait for a change.
    sampleRateChanged (audioMath.getSampleRate());
}

void FilterAudioMath::sampleRateChanged (double sampleRate)
{
    if (! (sampleRate > 0.0))
        return;
    k = 78.53981633974483 / sampleRate;
    halfK = k / 2.0;
}
} // namespace lullspan
