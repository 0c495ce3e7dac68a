/*
 * Smooths a port toward a target through three cascaded one-pole stages sharing one pole, which is
 * derived from the sample rate and speed. processUnlessGliding loads the state into the port and
 * then does one of three things: leaves a settled constant port alone, filters a per-sample port
 * in place, or packages a glide to a constant target. runGlides runs up to four packaged glides in
 * lockstep and writes their stages back; process does both steps for one smoother. The first
 * target after construction or markNotStarted seeds all stages.
 */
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
    // Until a positive rate arrives the pole stays 0, so each stage passes its input straight
    // through.
    sampleRateChanged (audioMath.getSampleRate());
}

void ValueSmoother::sampleRateChanged (double sampleRate)
{
    if (! (sampleRate > 0.0))
        return;
    static const double octaveFactor = 5.891751034759535; // 8.5 ln 2
    // Example: the default speed -0.25 at 48000 Hz gives an inner factor of about 0.229 and a pole
    // of about 0.9985.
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
    Glide glide {};
    if (! processUnlessGliding (numSamples, glide))
        return output.perSample;
    runGlides (&glide, 1, std::clamp (numSamples, 0, maxSubBlockSize));
    return true;
}

bool ValueSmoother::processUnlessGliding (int numSamples, Glide& glide) noexcept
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
        // A settled value returns early: the port keeps the target as a constant, though y3 may
        // still differ from it by up to threshold.
        if (std::abs (target - y3) <= threshold)
            return false;
        output.perSample = true;
        // The first stage's input is pre-scaled by oneMinusPole, as the target stays fixed for the
        // whole block.
        glide = { pole, oneMinusPole, oneMinusPole * target, y1, y2, y3, values, this };
        return true;
    }

    for (int i = 0; i < n; ++i)
    {
        // Non-finite samples in a moving port repeat the last output instead.
        const double target = std::isfinite (values[i]) ? (double) values[i] : y3;
        values[i] = nextSample (target);
    }
    return false;
}

template <int Count>
void ValueSmoother::runGlidesOf (Glide* glides, int n) noexcept
{
    // The same arithmetic as nextSample, step for step, with the stages in
    // locals so that the glides' chains run side by side.
    constexpr auto size = static_cast<std::size_t> (Count);
    double p[size], c[size], input[size], s1[size], s2[size], s3[size];
    float* out[size];
    for (int j = 0; j < Count; ++j)
    {
        p[j] = glides[j].pole;
        c[j] = glides[j].oneMinusPole;
        input[j] = glides[j].input;
        s1[j] = glides[j].y1;
        s2[j] = glides[j].y2;
        s3[j] = glides[j].y3;
        out[j] = glides[j].values;
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < Count; ++j)
        {
            s1[j] = s1[j] * p[j] + input[j];
            s2[j] = s2[j] * p[j] + c[j] * s1[j];
            s3[j] = s3[j] * p[j] + c[j] * s2[j];
            out[j][i] = (float) s3[j];
        }
    // Without this write-back the next block would restart from the stages held before this one.
    for (int j = 0; j < Count; ++j)
    {
        glides[j].owner->y1 = s1[j];
        glides[j].owner->y2 = s2[j];
        glides[j].owner->y3 = s3[j];
    }
}

void ValueSmoother::runGlides (Glide* glides, int count, int n) noexcept
{
    for (int from = 0; from < count; from += maxGlides)
    {
        // Example: six glides run as a batch of four, then two; a count of zero runs nothing.
        switch (std::min (count - from, maxGlides))
        {
            case 1: runGlidesOf<1> (glides + from, n); break;
            case 2: runGlidesOf<2> (glides + from, n); break;
            case 3: runGlidesOf<3> (glides + from, n); break;
            default: runGlidesOf<4> (glides + from, n); break;
        }
    }
}
} // namespace lullspan
