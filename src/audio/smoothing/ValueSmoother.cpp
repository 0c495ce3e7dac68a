#include "audio/smoothing/ValueSmoother.h"

#include "audio/math/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
ValueSmoother::ValueSmoother (const ServiceProvider& serviceProvider, ValuePort& outputPort,
                              const FloatState* sourceState, const Parameters& parameters)
    : AudioNode (serviceProvider),
      output (outputPort),
      source (sourceState),
      audioMath (*serviceProvider.getService<AudioMath> (ServiceDomain::Shared)),
      speed (parameters.speed)
{
    sampleRateChanged (audioMath.getSampleRate());
}

void ValueSmoother::sampleRateChanged (double sampleRate)
{
    if (! (sampleRate > 0.0))
        return;
    static const double octaveFactor = 5.891751034759535; // 8.5 ln 2
    pole = std::exp (-2.0 * (157.07963267948966 / sampleRate) * std::exp ((double) speed * octaveFactor));
    oneMinusPole = 1.0 - pole;
}

float ValueSmoother::nextSample (double target) noexcept
{
    y1 = y1 * pole + oneMinusPole * target;
    y2 = y2 * pole + oneMinusPole * y1;
    y3 = y3 * pole + oneMinusPole * y2;
    return (float) y3;
}

bool ValueSmoother::process (int numSamples) noexcept
{
    const int n = std::clamp (numSamples, 0, maxSubBlockSize);
    float* values = output.data();

    if (source != nullptr)
        output.setConstant (stateValue (*source));

    // A value that is not finite would stay in the stages for good: hold the
    // last output instead.
    if (! std::isfinite (values[0]))
        values[0] = started ? (float) y3 : 0.0f;

    if (! started)
    {
        y1 = y2 = y3 = (double) values[0];
        started = true;
    }

    if (output.isConstant())
    {
        const double target = (double) values[0];
        if (std::abs (target - y3) <= threshold)
            return false;
        output.perSample = true;
        // The stages kept in locals for the loop; the same arithmetic as
        // nextSample, step for step.
        const double p = pole;
        const double input = oneMinusPole * target;
        double s1 = y1, s2 = y2, s3 = y3;
        for (int i = 0; i < n; ++i)
        {
            s1 = s1 * p + input;
            s2 = s2 * p + oneMinusPole * s1;
            s3 = s3 * p + oneMinusPole * s2;
            values[i] = (float) s3;
        }
        y1 = s1;
        y2 = s2;
        y3 = s3;
        return true;
    }

    for (int i = 0; i < n; ++i)
    {
        const double target = std::isfinite (values[i]) ? (double) values[i] : y3;
        values[i] = nextSample (target);
    }
    return true;
}
} // namespace lullspan
