/*
 * Tests the single filter stages. `FilterAudioMath` derives its constant from the current sample
 * rate and follows later changes. `OnePole`, `TptOnePoleStereo` and `Rbj` turn a port value
 * through the same exponential frequency law into coefficients, clamp or cap them, and filter a
 * `StereoBlock` in place. Each test builds its stages from an `AudioTestContext`, whose sample
 * rate they follow, and checks coefficients against direct formulas, gains from steady sines,
 * exact relations between outputs, and silence after `clear`.
 */
#include "audio/filters/FilterAudioMath.h"
#include "audio/filters/OnePole.h"
#include "audio/filters/Rbj.h"
#include "audio/filters/TptOnePoleStereo.h"
#include "audio/support/AudioTestContext.h"
#include "audio/support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace lullspan::test::FilterStagesTest
{
namespace
{
constexpr double pi = 3.141592653589793;

// Maps 0 to 1 onto 25 Hz times 2^(9.5 v): 25 Hz at v = 0 and about 18101.9 Hz at v = 1.
double lawFrequency (double v) { return 25.0 * std::pow (2.0, 9.5 * v); }

// Fills both channels with seeded uniform noise from -1 to 1 and marks the block per-sample, so
// stages treat it as a varying signal rather than a constant.
void fillNoise (StereoBlock& block, int n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    for (int i = 0; i < n; ++i)
    {
        block.left[i] = dist (rng);
        block.right[i] = dist (rng);
    }
    block.perSample = true;
}

TEST (FilterAudioMath, TakesTheCurrentRateAtOnceAndFollowsChanges)
{
    ServiceProvider provider;
    AudioMath audioMath (provider); // starts at 44.1 kHz and never changes here
    FilterAudioMath filterMath (audioMath);
    // K is the fixed constant divided by the sample rate, and half-K is exactly half of it.
    EXPECT_DOUBLE_EQ (filterMath.getK(), 78.53981633974483 / 44100.0);
    EXPECT_DOUBLE_EQ (filterMath.getHalfK(), filterMath.getK() / 2.0);

    audioMath.setSampleRate (96000.0, 512);
    // The rate change reaches `filterMath` without it being rebuilt, so it must follow `audioMath`
    // directly.
    EXPECT_DOUBLE_EQ (filterMath.getK(), 78.53981633974483 / 96000.0);
}

TEST (OnePole, CoefficientFollowsTheFrequencyLawAndClampsTheValue)
{
    AudioTestContext context (48000.0);
    ValuePort port;
    StereoBlock block;
    OnePole stage (context.provider, port, block);

    // The coefficient is 1 − exp(−2π f / fs). At v = 0, f = 25 Hz gives 2π·25/48000 ≈ 0.003272 and
    // a coefficient of about 0.003267.
    const auto expected = [] (double v) { return (float) (1.0 - std::exp (-2.0 * pi * lawFrequency (v) / 48000.0)); };
    EXPECT_NEAR (stage.coefficient (0.0f), expected (0.0), 1e-7);
    EXPECT_NEAR (stage.coefficient (0.5f), expected (0.5), 1e-6);
    EXPECT_NEAR (stage.coefficient (1.0f), expected (1.0), 1e-6);
    // Values below 0 and above 1 give the end-point coefficients, and not-a-number is treated like
    // 0.
    EXPECT_EQ (stage.coefficient (-3.0f), stage.coefficient (0.0f));
    EXPECT_EQ (stage.coefficient (7.0f), stage.coefficient (1.0f));
    EXPECT_EQ (stage.coefficient (std::nanf ("")), stage.coefficient (0.0f));
}

TEST (OnePole, LowAndHighPassOfOneInputSumToIt)
{
    AudioTestContext context (44100.0);
    ValuePort port;
    port.setConstant (0.4f);
    StereoBlock input, low, high;
    OnePole lowStage (context.provider, port, low);
    OnePole highStage (context.provider, port, high);

    for (int b = 0; b < 8; ++b)
    {
        fillNoise (input, 512, (unsigned) b);
        low.copyFrom (input, 512);
        high.copyFrom (input, 512);
        lowStage.processLowPass (512);
        highStage.processHighPass (512);
        for (int i = 0; i < 512; ++i)
        {
            // The high pass is complementary to the low pass, so for one input the two outputs add
            // back to it within 1e-6.
            ASSERT_NEAR (low.left[i] + high.left[i], input.left[i], 1e-6f);
            ASSERT_NEAR (low.right[i] + high.right[i], input.right[i], 1e-6f);
        }
    }
    // Checks that the low-pass output is not simply silent, which would make the sum test trivial.
    EXPECT_GT (std::abs (low.left[100]), 0.0f);
}

TEST (OnePole, ExpandsAConstantBlockAndReachesUnityAtDc)
{
    AudioTestContext context (48000.0);
    ValuePort port;
    port.setConstant (0.8f);
    StereoBlock block;
    OnePole stage (context.provider, port, block);

    for (int b = 0; b < 20; ++b)
    {
        block.setConstant (1.0f);
        stage.processLowPass (512);
        // A constant input block comes out marked per-sample, since the filtered signal varies
        // from sample to sample.
        ASSERT_TRUE (block.perSample);
    }
    // At v = 0.8 the cutoff is about 4850 Hz. After 20 blocks of DC both channels sit at unity
    // gain.
    EXPECT_NEAR (block.left[511], 1.0f, 1e-5f);
    EXPECT_NEAR (block.right[511], 1.0f, 1e-5f);

    stage.clear();
    block.setConstant (0.0f);
    stage.processLowPass (512);
    // After `clear`, silence in gives an exact zero from the first sample.
    EXPECT_EQ (block.left[0], 0.0f);
}

TEST (OnePole, PerSamplePortUsesEachSamplesValue)
{
    AudioTestContext context (48000.0);
    ValuePort constantPort, movingPort;
    constantPort.setConstant (0.3f);
    movingPort.perSample = true;
    // Only channel 0 of the moving port is filled: 0.3 for the first 256 samples and 0.9 after
    // that.
    for (int i = 0; i < 512; ++i)
        movingPort.values[0][i] = i < 256 ? 0.3f : 0.9f;

    StereoBlock a, b;
    OnePole stageA (context.provider, constantPort, a);
    OnePole stageB (context.provider, movingPort, b);
    fillNoise (a, 512, 7);
    b.copyFrom (a, 512);
    stageA.processLowPass (512);
    stageB.processLowPass (512);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (a.left[i], b.left[i]);
    EXPECT_NE (a.left[300], b.left[300]);
}

TEST (TptOnePoleStereo, NormalisedCutoffFollowsTheLawAndIsCapped)
{
    AudioTestContext context (48000.0);
    ValuePort port;
    StereoBlock block;
    // The base 25 Hz and the 9.5 octaves match `lawFrequency`, so the expected values can be taken
    // from it.
    TptOnePoleStereo stage (context.provider, port, block, 25.0f, 9.5f);

    // The normalised cutoff is the law frequency divided by the sample rate.
    EXPECT_NEAR (stage.normalisedCutoff (0.0f), 25.0 / 48000.0, 1e-7);
    EXPECT_NEAR (stage.normalisedCutoff (1.0f), lawFrequency (1.0) / 48000.0, 1e-5);
    EXPECT_NEAR (lawFrequency (1.0), 18101.9, 0.1);
    // Not clamped in v: above 1 it goes on rising until the cap.
    EXPECT_GT (stage.normalisedCutoff (1.05f), stage.normalisedCutoff (1.0f));
    // Very large values are capped at 0.4999 of the rate, and not-a-number gives 0.
    EXPECT_FLOAT_EQ (stage.normalisedCutoff (3.0f), 0.4999f);
    EXPECT_EQ (stage.normalisedCutoff (std::nanf ("")), 0.0f);

    context.audioMath.setSampleRate (22050.0, 512);
    // At 22050 Hz the top of the law, 18101.9 Hz, would be about 0.821 of the rate, so it is
    // capped at 0.4999.
    EXPECT_FLOAT_EQ (stage.normalisedCutoff (1.0f), 0.4999f);
}

TEST (TptOnePoleStereo, OutputsHaveTheirFirstOrderGains)
{
    const double sampleRate = 48000.0;
    AudioTestContext context (sampleRate);
    ValuePort port;
    port.setConstant (0.5f);
    const double cutoff = lawFrequency (0.5);

    struct Case
    {
        TptOnePoleStereo::Output output;
        double frequency;
        float gain;
    };
    // These are first-order gains. At the cutoff both outputs give 1/√2. At cutoff/16 the low pass
    // gives 1/√(1+1/256) ≈ 0.998 and the high pass gives (1/16) of that, ≈ 0.0624. Both all-pass
    // forms give unity at any frequency.
    const Case cases[] = {
        { TptOnePoleStereo::Output::lowPass, cutoff, 0.7071f },
        { TptOnePoleStereo::Output::highPass, cutoff, 0.7071f },
        { TptOnePoleStereo::Output::lowPass, cutoff / 16.0, 0.998f },
        { TptOnePoleStereo::Output::highPass, cutoff / 16.0, 0.0624f },
        { TptOnePoleStereo::Output::allPass, cutoff / 4.0, 1.0f },
        { TptOnePoleStereo::Output::negatedAllPass, cutoff * 4.0, 1.0f },
    };
    for (const auto& c : cases)
    {
        StereoBlock block;
        TptOnePoleStereo stage (context.provider, port, block, 25.0f, 9.5f);
        const float gain = steadySineGain (block, c.frequency, sampleRate,
                                           [&] (int n) { stage.process (n, c.output); });
        EXPECT_NEAR (gain, c.gain, 0.01f) << "output " << (int) c.output << " at " << c.frequency << " Hz";
    }
}

TEST (TptOnePoleStereo, AllPassFormsAreNegativesOfEachOther)
{
    AudioTestContext context (44100.0);
    ValuePort port;
    port.setConstant (0.6f);
    StereoBlock a, b;
    TptOnePoleStereo stageA (context.provider, port, a, 25.0f, 9.5f);
    TptOnePoleStereo stageB (context.provider, port, b, 25.0f, 9.5f);
    fillNoise (a, 512, 3);
    b.copyFrom (a, 512);
    stageA.process (512, TptOnePoleStereo::Output::allPass);
    stageB.process (512, TptOnePoleStereo::Output::negatedAllPass);
    for (int i = 0; i < 512; ++i)
        ASSERT_FLOAT_EQ (a.left[i], -b.left[i]);
}

TEST (Rbj, CoefficientsMatchTheCookbookDesign)
{
    struct Case
    {
        double sampleRate;
        float v;
        bool highPass;
    };
    const Case cases[] = {
        { 44100.0, 0.0f, false }, { 44100.0, 0.5f, false }, { 44100.0, 0.5f, true },
        { 48000.0, 0.9f, true },  { 96000.0, 0.2f, false }, { 44100.0, 1.0f, false },
    };
    for (const auto& c : cases)
    {
        AudioTestContext context (c.sampleRate);
        ValuePort port;
        StereoBlock block;
        Rbj stage (context.provider, port, block);

        // This is the cookbook second-order design with Q = 1/√2, so alpha is sin w / √2. The
        // frequency is capped at fs/2.02, and every coefficient is divided by a0 = 1 + alpha. For
        // both types, b2 equals b0.
        const double f = std::min (lawFrequency (c.v), c.sampleRate / 2.02);
        const double w = 2.0 * pi * f / c.sampleRate;
        const double alpha = std::sin (w) / 1.4142135623730951;
        const double cosw = std::cos (w);
        const double norm = 1.0 + alpha;
        const double b0 = (c.highPass ? (1.0 + cosw) : (1.0 - cosw)) / 2.0 / norm;
        const double b1 = (c.highPass ? -(1.0 + cosw) : (1.0 - cosw)) / norm;
        const double a1 = -2.0 * cosw / norm;
        const double a2 = (1.0 - alpha) / norm;

        const auto coefficients = stage.design (c.v, c.highPass);
        // The tolerance is 1e-6 absolute for small coefficients and relative to the magnitude
        // above 1.
        const auto tolerance = [] (double x) { return 1e-6 * std::max (1.0, std::abs (x)); };
        EXPECT_NEAR (coefficients.b0, b0, tolerance (b0)) << c.sampleRate << " " << c.v;
        EXPECT_NEAR (coefficients.b1, b1, tolerance (b1));
        EXPECT_NEAR (coefficients.b2, b0, tolerance (b0));
        EXPECT_NEAR (coefficients.a1, a1, tolerance (a1));
        EXPECT_NEAR (coefficients.a2, a2, tolerance (a2));
    }
}

TEST (Rbj, FrequencyIsCappedAtSampleRateOver202)
{
    AudioTestContext context (44100.0);
    ValuePort port;
    StereoBlock block;
    Rbj stage (context.provider, port, block);
    // At 44.1 kHz the top of the law (about 18.1 kHz) stays below the cap of
    // about 21.8 kHz; only values beyond 1 reach it.
    EXPECT_NEAR (stage.frequencyFor (1.0f), lawFrequency (1.0), 1e-3);
    // v = 1.2 gives 25 · 2^11.4, far above 44100/2.02 ≈ 21831.7 Hz, so the cap applies.
    EXPECT_NEAR (stage.frequencyFor (1.2f), 44100.0 / 2.02, 1e-6);
    EXPECT_NEAR (stage.frequencyFor (0.0f), 25.0, 1e-9);

    context.audioMath.setSampleRate (32000.0, 512);
    // At 32 kHz the cap is about 15841.6 Hz, below the law's 18101.9 Hz, so even v = 1 is capped.
    EXPECT_NEAR (stage.frequencyFor (1.0f), 32000.0 / 2.02, 1e-6);
}

TEST (Rbj, ButterworthGainsAtCutoffAndDc)
{
    const double sampleRate = 48000.0;
    AudioTestContext context (sampleRate);
    ValuePort port;
    port.setConstant (0.5f);
    const double cutoff = lawFrequency (0.5);

    struct Case
    {
        bool highPass;
        double frequency;
        float gain;
    };
    // An octave ratio of 8 below the cutoff gives a flat low pass, while the second-order high
    // pass falls to about (1/8)² = 1/64.
    const Case cases[] = {
        { false, cutoff, 0.7071f },
        { true, cutoff, 0.7071f },
        { false, cutoff / 8.0, 1.0f },
        { true, cutoff / 8.0, 1.0f / 64.0f },
    };
    for (const auto& c : cases)
    {
        StereoBlock block;
        Rbj stage (context.provider, port, block);
        const float gain = steadySineGain (block, c.frequency, sampleRate, [&] (int n)
                                           { c.highPass ? stage.processHighPass (n) : stage.processLowPass (n); });
        EXPECT_NEAR (gain, c.gain, 0.01f) << (c.highPass ? "high" : "low") << " at " << c.frequency;
    }
}

TEST (Rbj, ClearZeroesCoefficientsAndMemory)
{
    AudioTestContext context (48000.0);
    ValuePort port;
    port.setConstant (0.3f);
    StereoBlock block;
    Rbj stage (context.provider, port, block);
    fillNoise (block, 512, 11);
    stage.processLowPass (512);
    // Processing must have set real coefficients; `clear` then zeroes both the coefficients and
    // the filter memory.
    ASSERT_NE (stage.current().b0, 0.0f);

    stage.clear();
    EXPECT_EQ (stage.current().b0, 0.0f);
    EXPECT_EQ (stage.current().a1, 0.0f);
    block.clear (512);
    stage.processLowPass (512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (block.left[i], 0.0f);
}
} // namespace
} // namespace lullspan::test::FilterStagesTest
