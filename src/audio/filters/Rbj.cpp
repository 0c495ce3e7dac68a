/*
 * A Butterworth biquad filtering a stereo block in place in direct form I, with one state per
 * channel. Coefficients come from the library's cookbook design at the port's frequency. A steady
 * port is designed once per block. A gliding port is redesigned for every sample, before both
 * channels of that sample run.
 */
#include "audio/filters/Rbj.h"

#include "audio/filters/FrequencyLaw.h"
#include "audio/math/AudioMath.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace lullspan
{
namespace
{
// Keeps the design away from a zero frequency, where the low-pass prototype
// divides by zero.
constexpr double lowestFrequency = 1.0e-3;
} // namespace

Rbj::Rbj (const ServiceProvider& serviceProvider, ValuePort& frequencyPort, StereoBlock& stereoBlock)
    : AudioNode (serviceProvider),
      frequency (frequencyPort),
      block (stereoBlock),
      audioMath (*serviceProvider.getService<AudioMath> (ServiceDomain::Shared))
{
}

void Rbj::clear() noexcept
{
    coefficients = {};
    state = {};
}

double Rbj::frequencyFor (float v) const noexcept
{
    const double sampleRate = audioMath.getSampleRate();
    // v = 0 gives 25 Hz; v = 1 gives 25 * 2^9.5, about 18102 Hz.
    double f = (double) frequencyLaw::minimumFrequency * std::exp ((double) v * frequencyLaw::octavesTimesLn2);
    // At 44100 Hz the cap is about 21831.7 Hz, just under Nyquist.
    f = std::min (f, sampleRate / 2.02);
    // The negated comparison also sends NaN to lowestFrequency.
    if (! (f >= lowestFrequency))
        f = lowestFrequency;
    return f;
}

Rbj::Coefficients Rbj::design (float v, bool highPass) const noexcept
{
    using Design = juce::dsp::IIR::ArrayCoefficients<double>;
    const double sampleRate = audioMath.getSampleRate();
    const double f = frequencyFor (v);
    const double q = 1.0 / 1.4142135623730951;
    const auto c = highPass ? Design::makeHighPass (sampleRate, f, q) : Design::makeLowPass (sampleRate, f, q);
    // Element 3 (a0 in the library's order) is dropped; the update below has no a0 term.
    return { (float) c[0], (float) c[1], (float) c[2], (float) c[4], (float) c[5] };
}

void Rbj::process (int numSamples, bool highPass) noexcept
{
    const int n = std::clamp (numSamples, 0, maxSubBlockSize);
    block.expand (n);

    const bool moving = frequency.perSample;
    if (! moving)
        coefficients = design (frequency.first(), highPass);

    for (int i = 0; i < n; ++i)
    {
        // A gliding port costs one full design per sample.
        if (moving)
            coefficients = design (frequency.values[0][i], highPass);

        const auto& c = coefficients;
        for (int channel = 0; channel < 2; ++channel)
        {
            auto& s = state[(size_t) channel];
            float& sample = block.channel (channel)[i];
            const float x = sample;
            // y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2, then both histories shift by one.
            const float y = c.b0 * x + c.b1 * s.x1 + c.b2 * s.x2 - c.a1 * s.y1 - c.a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = x;
            s.y2 = s.y1;
            s.y1 = y;
            sample = y;
        }
    }
}
} // namespace lullspan
