#pragma once

#include "audio/delay/SampleDelay.h"
#include "audio/math/SamplerateListener.h"

namespace lullspan
{
class AudioMath;

// A sample delay whose length is a time (plus a number of samples) and is
// recomputed whenever the sample rate changes.
class LatencyCompensationDelay : public SampleDelay, public SamplerateFollower
{
public:
    LatencyCompensationDelay (const ServiceProvider& serviceProvider, AudioMath& audioMath,
                              double seconds = 0.0, int extraSamples = 0);

    void sampleRateChanged (double sampleRate) override;

    // ceil(seconds * sampleRate) + extraSamples.
    int latencyFor (double sampleRate) const noexcept;

private:
    double seconds;
    int extraSamples;
};
} // namespace lullspan
