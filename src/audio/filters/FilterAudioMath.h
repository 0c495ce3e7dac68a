#pragma once

#include "audio/filters/GlidingCoefficients.h"
#include "audio/math/AbstractAudioMath.h"
#include "audio/math/SamplerateListener.h"

namespace lullspan
{
class AudioMath;

// Keeps the one-pole stages' rate constant k = 25 pi / sampleRate, so that a
// stage's coefficient is exp(-2 k 2^(9.5 v)) = exp(-2 pi f / sampleRate).
class FilterAudioMath : public AbstractAudioMath, public SamplerateFollower
{
public:
    // Follows the rate of audioMath, starting from its current rate.
    explicit FilterAudioMath (AudioMath& audioMath);

    void sampleRateChanged (double sampleRate) override;

    double getK() const noexcept { return k; }
    double getHalfK() const noexcept { return halfK; }

    // Coefficients of gliding stages, shared by the stages on one port.
    GlidingCoefficients& glidingCoefficients() noexcept { return gliding; }

private:
    GlidingCoefficients gliding;
    double k = 0.0;
    double halfK = 0.0;
};
} // namespace lullspan
