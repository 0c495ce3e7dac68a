/*
 * Tests parsing of signal specifications and the three signals generated from them. A spec is a
 * kind and a number: a sine's frequency, the clicks' count per minute, or a noise seed. The noise
 * seed defaults to 1 and must be a whole, non-negative number. Generated buffers are checked
 * sample by sample: a sine's exact cycle and long-term phase, clicks at rounded beat positions,
 * and noise that repeats for one seed but differs between seeds and channels.
 */
#include "host/core/SignalGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lullspan::host::SignalGeneratorTest
{
namespace
{
struct SpecCase
{
    const char* text;
    bool valid;
    SignalSpec::Kind kind;
    double value;
};

TEST(SignalSpecParsing, AcceptsTheThreeKindsAndRejectsTheRest)
{
    // Zero, negative or unit-suffixed values are refused. Noise alone defaults its seed to 1,
    // while a fractional or negative seed is refused.
    const SpecCase cases[] = {
        { "sine:440", true, SignalSpec::Kind::sine, 440.0 },
        { "sine:27.5", true, SignalSpec::Kind::sine, 27.5 },
        { "clicks:120", true, SignalSpec::Kind::clicks, 120.0 },
        { "noise", true, SignalSpec::Kind::noise, 1.0 },
        { "noise:42", true, SignalSpec::Kind::noise, 42.0 },
        { "sine", false, {}, 0 },
        { "sine:", false, {}, 0 },
        { "sine:0", false, {}, 0 },
        { "sine:-5", false, {}, 0 },
        { "sine:440Hz", false, {}, 0 },
        { "clicks:0", false, {}, 0 },
        { "noise:1.5", false, {}, 0 },
        { "noise:-1", false, {}, 0 },
        { "square:440", false, {}, 0 },
        { "", false, {}, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto signalText = parseSignalSpec(c.text);
        ASSERT_EQ(signalText.has_value(), c.valid);
        if (signalText)
        {
            EXPECT_EQ(signalText->kind, c.kind);
            EXPECT_EQ(signalText->value, c.value);
        }
    }
}

TEST(SignalGenerator, SineAtAQuarterOfTheRateCyclesEveryFourSamplesOnEveryChannel)
{
    const auto buffer = generateSignal({ SignalSpec::Kind::sine, 12000.0 }, 2, 4800, 48000.0);
    ASSERT_EQ(buffer.getNumChannels(), 2);
    ASSERT_EQ(buffer.getNumSamples(), 4800);
    // 12000 Hz at 48 kHz is four samples per cycle from phase 0, so the samples repeat 0, peak, 0,
    // minus peak. The second channel must equal the first.
    const float cycle[] = { 0.0f, sineAmplitude, 0.0f, -sineAmplitude };
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        EXPECT_NEAR(buffer.getSample(0, i), cycle[i % 4], 1e-6) << "sample " << i;
        EXPECT_EQ(buffer.getSample(1, i), buffer.getSample(0, i)) << "sample " << i;
    }
}

TEST(SignalGenerator, SineKeepsItsPhaseOverLongSignals)
{
    const double rate = 44100.0;
    const int n = 44100 * 60;
    const auto buffer = generateSignal({ SignalSpec::Kind::sine, 441.0 }, 1, n, rate);
    // 441 Hz at 44100 Hz is exactly 100 samples per cycle.
    for (int i : { 25, 100 * 1000 + 25, n - 75 })
        EXPECT_NEAR(buffer.getSample(0, i), sineAmplitude, 1e-5) << "sample " << i;
}

TEST(SignalGenerator, ClicksAreSingleSamplesAtRoundedBeatPositions)
{
    // 130 per minute at 48 kHz: a click every 22153.846 samples.
    const auto buffer = generateSignal({ SignalSpec::Kind::clicks, 130.0 }, 2, 70000, 48000.0);
    // Each position is the beat time rounded on its own: 22153.8 to 22154, 44307.7 to 44308,
    // 66461.5 to 66462. Adding a rounded spacing of 22154 would give 66462 too, but 44308 only by
    // coincidence.
    const int expected[] = { 0, 22154, 44308, 66462 };
    for (int ch = 0; ch < 2; ++ch)
    {
        std::vector<int> found;
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (buffer.getSample(ch, i) != 0.0f)
            {
                EXPECT_EQ(buffer.getSample(ch, i), clickAmplitude);
                found.push_back(i);
            }
        EXPECT_EQ(found, std::vector<int>(std::begin(expected), std::end(expected))) << "channel " << ch;
    }
}

TEST(SignalGenerator, NoiseIsReproducibleAndDiffersBySeedAndChannel)
{
    const SignalSpec seed1{ SignalSpec::Kind::noise, 1.0 };
    const SignalSpec seed2{ SignalSpec::Kind::noise, 2.0 };
    const auto a = generateSignal(seed1, 2, 20000, 48000.0);
    const auto again = generateSignal(seed1, 2, 20000, 48000.0);
    const auto other = generateSignal(seed2, 2, 20000, 48000.0);

    int sameAsOtherSeed = 0, sameAcrossChannels = 0;
    double sum = 0.0;
    for (int i = 0; i < a.getNumSamples(); ++i)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            ASSERT_EQ(a.getSample(ch, i), again.getSample(ch, i));
            ASSERT_LE(std::abs(a.getSample(ch, i)), noiseAmplitude);
            sameAsOtherSeed += a.getSample(ch, i) == other.getSample(ch, i);
            sum += a.getSample(ch, i);
        }
        sameAcrossChannels += a.getSample(0, i) == a.getSample(1, i);
    }
    // Fewer than 10 matches in 40000 leaves room for chance equalities while rejecting shared
    // sequences.
    EXPECT_LT(sameAsOtherSeed, 10);
    EXPECT_LT(sameAcrossChannels, 10);
    // The mean of all 40000 samples must be near zero, and the peak above 0.45 shows the noise is
    // not near-silent.
    EXPECT_NEAR(sum / 40000.0, 0.0, 0.01);
    EXPECT_GT(a.getMagnitude(0, 0, 20000), 0.45f);
}
} // namespace
} // namespace lullspan::host::SignalGeneratorTest
