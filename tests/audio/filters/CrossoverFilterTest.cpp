/*
 * Tests `CrossoverFilter` at each slope. It measures steady sine gains of its low- and high-pass
 * outputs against fixed values at and away from the cutoff. It also checks that switching slope or
 * calling `clear` leaves no charged stage behind. The filter reads its cutoff from a `ValuePort`
 * and works in place on a `StereoBlock`.
 */
#include "audio/filters/CrossoverFilter.h"
#include "audio/support/AudioTestContext.h"
#include "audio/support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lullspan::test::CrossoverFilterTest
{
namespace
{
// Maps 0 to 1 onto 25 Hz times 2^(9.5 v). For example, v = 0.5 gives 25 · 2^4.75, about 672.7 Hz,
// which is the cutoff for a port value of 0.5.
double lawFrequency (double v) { return 25.0 * std::pow (2.0, 9.5 * v); }

TEST (CrossoverFilter, SlopesGiveTheirGainsAtAndAboveTheCutoff)
{
    const double sampleRate = 48000.0;
    const double cutoff = lawFrequency (0.5);
    struct Case
    {
        CrossoverFilterSlope slope;
        int output;
        double frequency;
        float gain;
        float tolerance;
    };
    // At the cutoff the 12 and 24 dB slopes give 0.5 on both outputs. At four times away the 12 dB
    // low pass gives 1/(1+4²) = 1/17, and the 24 dB outputs give 1/(1+4⁴) = 1/257.
    const Case cases[] = {
        { CrossoverFilterSlope::dB6, CrossoverFilter::lowPass, cutoff, 0.707f, 0.02f },
        // x - lowpass: a |1 - e^-jw| / |1 - a e^-jw| with a = exp(-2 pi fc / fs)
        { CrossoverFilterSlope::dB6, CrossoverFilter::highPass, cutoff * 8.0, 0.949f, 0.005f },
        { CrossoverFilterSlope::dB12, CrossoverFilter::lowPass, cutoff, 0.5f, 0.01f },
        { CrossoverFilterSlope::dB12, CrossoverFilter::highPass, cutoff, 0.5f, 0.01f },
        { CrossoverFilterSlope::dB12, CrossoverFilter::lowPass, cutoff * 4.0, 1.0f / 17.0f, 0.005f },
        { CrossoverFilterSlope::dB24, CrossoverFilter::lowPass, cutoff, 0.5f, 0.01f },
        { CrossoverFilterSlope::dB24, CrossoverFilter::highPass, cutoff, 0.5f, 0.01f },
        { CrossoverFilterSlope::dB24, CrossoverFilter::lowPass, cutoff * 4.0, 1.0f / 257.0f, 0.001f },
        { CrossoverFilterSlope::dB24, CrossoverFilter::highPass, cutoff / 4.0, 1.0f / 257.0f, 0.001f },
    };
    for (const auto& c : cases)
    {
        AudioTestContext context (sampleRate);
        EnumState<CrossoverFilterSlope> slope (c.slope);
        ValuePort port;
        // A constant port value of 0.5 should put the cutoff at `lawFrequency (0.5)`, the
        // frequency the cases are built on.
        port.setConstant (0.5f);
        StereoBlock block;
        CrossoverFilter filter (context.provider, slope, port, block, c.output);
        const float gain = steadySineGain (block, c.frequency, sampleRate, [&] (int n) { filter.process (n); }, 96);
        EXPECT_NEAR (gain, c.gain, c.tolerance) << "slope " << (int) c.slope << " output " << c.output << " at " << c.frequency;
    }
}

TEST (CrossoverFilter, SwitchingSlopeStartsTheNewStagesFromSilence)
{
    AudioTestContext context (48000.0);
    EnumState<CrossoverFilterSlope> slope (CrossoverFilterSlope::dB12);
    ValuePort port;
    port.setConstant (0.3f);
    StereoBlock block;
    CrossoverFilter filter (context.provider, slope, port, block, CrossoverFilter::lowPass);

    // Charge the 12 dB stages with DC, switch to 24 dB and back.
    for (int b = 0; b < 20; ++b)
    {
        block.setConstant (1.0f);
        filter.process (512);
    }
    // Twenty blocks of DC drive the 12 dB output above 0.9, which shows those stages hold charge
    // before the switch.
    ASSERT_GT (block.left[511], 0.9f);
    slope.setValue (CrossoverFilterSlope::dB24);
    block.setConstant (1.0f);
    // One block runs at 24 dB, then the slope goes back to 12 dB and silence is fed in. An exact
    // zero on every sample shows the 12 dB stages restarted from silence instead of releasing
    // their earlier DC charge.
    filter.process (512);
    slope.setValue (CrossoverFilterSlope::dB12);
    block.clear (512);
    filter.process (512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (block.left[i], 0.0f) << i;
}

TEST (CrossoverFilter, ClearForgetsEveryStage)
{
    AudioTestContext context (48000.0);
    for (auto s : { CrossoverFilterSlope::dB6, CrossoverFilterSlope::dB12, CrossoverFilterSlope::dB24 })
    {
        EnumState<CrossoverFilterSlope> slope (s);
        ValuePort port;
        port.setConstant (0.3f);
        StereoBlock block;
        CrossoverFilter filter (context.provider, slope, port, block, CrossoverFilter::lowPass);
        block.setConstant (1.0f);
        filter.process (512);
        // For each slope, `clear` after a DC block must make a silent input give exact zeros on
        // both channels, at the first and the last sample.
        filter.clear();
        block.clear (512);
        filter.process (512);
        EXPECT_EQ (block.left[0], 0.0f) << (int) s;
        EXPECT_EQ (block.right[511], 0.0f) << (int) s;
    }
}
} // namespace
} // namespace lullspan::test::CrossoverFilterTest
