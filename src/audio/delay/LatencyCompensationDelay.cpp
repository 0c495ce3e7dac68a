/*
 * Delays by a time plus extra samples and recomputes the length on each sample-rate change,
 * setting both the ring size and the delay to latencyFor(rate).
 */
#include "audio/delay/LatencyCompensationDelay.h"

#include "audio/math/AudioMath.h"

#include <cmath>

namespace lullspan
{
LatencyCompensationDelay::LatencyCompensationDelay (const ServiceProvider& serviceProvider, AudioMath& audioMath,
                                                    double delaySeconds, int delayExtraSamples)
    : SampleDelay (serviceProvider), seconds (delaySeconds), extraSamples (delayExtraSamples)
{
    audioMath.addListener (this);
    // Applied once here with the current rate, so the delay is set before any change is reported.
    sampleRateChanged (audioMath.getSampleRate());
}

int LatencyCompensationDelay::latencyFor (double sampleRate) const noexcept
{
    // Partial samples round up: 0.0015 s at 44100 Hz is 66.15, giving 67 plus extraSamples.
    return (int) std::ceil (seconds * sampleRate) + extraSamples;
}

void LatencyCompensationDelay::sampleRateChanged (double sampleRate)
{
    const int latency = latencyFor (sampleRate);
    // The maximum is set first because setDelay clamps to the ring size.
    setMaximumDelay (latency);
    setDelay (latency);
}
} // namespace lullspan
