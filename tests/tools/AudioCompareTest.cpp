/*
 * Tests compareAudio, which compares two AudioData values against an absolute tolerance. It
 * reports whether they are equal, the largest sample difference, and a summary text. The summary
 * gives the number of samples over the tolerance and the worst channel and sample, or says that
 * shapes or sample rates differ. Mismatched shapes or rates and NaN samples are never equal,
 * whatever the tolerance.
 */
#include "host/core/AudioCompare.h"
#include "host/core/SignalGenerator.h"

#include <gtest/gtest.h>

#include <limits>

namespace lullspan::host::AudioCompareTest
{
namespace
{
AudioData noise(int channels = 2, int samples = 1000, double rate = 48000.0)
{
    // Two calls with the same arguments give identical buffers, which the zero-tolerance test
    // relies on.
    return { generateSignal({ SignalSpec::Kind::noise, 5.0 }, channels, samples, rate), rate };
}

TEST(AudioCompare, IdenticalAudioIsEqualAtZeroTolerance)
{
    const auto result = compareAudio(noise(), noise(), 0.0);
    EXPECT_TRUE(result.equal);
    EXPECT_EQ(result.maxDifference, 0.0f);
}

TEST(AudioCompare, ToleranceDecidesAndTheWorstSampleIsReported)
{
    const auto a = noise();
    auto b = noise();
    // Only this 0.25 change exceeds the 0.1 tolerance below, while the 0.001 change on channel 0
    // stays under it. That is why the summary counts one differing sample and names channel 1,
    // sample 321.
    b.samples.setSample(1, 321, b.samples.getSample(1, 321) + 0.25f);
    b.samples.setSample(0, 10, b.samples.getSample(0, 10) + 0.001f);

    const auto strict = compareAudio(a, b, 0.1);
    EXPECT_FALSE(strict.equal);
    EXPECT_NEAR(strict.maxDifference, 0.25f, 1e-6);
    EXPECT_TRUE(strict.summary.contains("1 samples differ")) << strict.summary;
    EXPECT_TRUE(strict.summary.contains("channel 1, sample 321")) << strict.summary;

    // With a tolerance of 0.3, both changes are within bounds.
    EXPECT_TRUE(compareAudio(a, b, 0.3).equal);
}

TEST(AudioCompare, DifferentShapesOrRatesAreNeverEqual)
{
    struct Case
    {
        const char* name;
        AudioData other;
        const char* summaryPart;
    };
    const Case cases[] = {
        { "shorter", noise(2, 999), "shapes differ" },
        { "mono", noise(1, 1000), "shapes differ" },
        { "other rate", noise(2, 1000, 44100.0), "sample rates differ" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A tolerance of 10 would cover any sample difference, so only the shape or rate mismatch
        // can make these fail.
        const auto result = compareAudio(noise(), c.other, 10.0);
        EXPECT_FALSE(result.equal);
        EXPECT_TRUE(result.summary.contains(c.summaryPart)) << result.summary;
    }
}

TEST(AudioCompare, NaNIsNeverEqual)
{
    const auto a = noise();
    auto b = noise();
    b.samples.setSample(0, 500, std::numeric_limits<float>::quiet_NaN());
    // Even a tolerance of 1000 does not accept NaN, and the summary still points at its position.
    const auto result = compareAudio(a, b, 1000.0);
    EXPECT_FALSE(result.equal);
    EXPECT_TRUE(result.summary.contains("channel 0, sample 500")) << result.summary;
}
} // namespace
} // namespace lullspan::host::AudioCompareTest
