#include "ReferenceRead.h"

#include "audio/slowdown/SincInterpolator.h"
#include "audio/slowdown/SincKernel.h"
#include "audio/slowdown/StereoHistory.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

namespace lullspan::test::ReplayReadTest
{
namespace
{
// The fast reads sum the 63 products in another order than the tap-by-tap
// definition; for signals within +-1 they stay this close to it.
constexpr float readTolerance = 1.0e-5f;

constexpr int blockLength = 512;

// A history of `samples` samples of full-scale noise plus a tone, appended
// in blocks.
void record (StereoHistory& history, int samples, int seed)
{
    juce::Random random (seed);
    std::vector<float> left (blockLength), right (blockLength);
    for (int done = 0; done < samples; done += blockLength)
    {
        const int n = std::min (blockLength, samples - done);
        for (int i = 0; i < n; ++i)
        {
            const double t = (double) (done + i);
            left[(size_t) i] = 0.5f * (float) std::sin (0.031 * t) + (random.nextFloat() - 0.5f);
            right[(size_t) i] = (random.nextFloat() * 2.0f - 1.0f);
        }
        history.append (left.data(), right.data(), n);
    }
}

struct RunCase
{
    double growth;
    double firstDelay; // the delay of the run's first sample, before extraDelay
    double extraDelay;
};

// Compares a replay run, and each of its samples read on its own, with the
// tap-by-tap reads. Returns the largest difference seen.
float compareRun (const StereoHistory& history, SincKernelCache& kernels, const RunCase& c, int begin, int end)
{
    alignas (16) float left[blockLength] {}, right[blockLength] {};
    const double cycleStart = (double) begin - c.firstDelay / c.growth;
    readReplayRun (history, kernels, { blockLength, begin, end, cycleStart, c.growth, c.extraDelay }, left, right);

    float largest = 0.0f;
    for (int i = begin; i < end; ++i)
    {
        const double delay = std::max (0.0, c.growth * ((double) i - cycleStart)) + c.extraDelay;
        float expectedLeft = 0.0f, expectedRight = 0.0f;
        referenceRead (history, blockLength - i, expectedLeft, expectedRight, delay, 1.0 - c.growth);
        largest = std::max ({ largest, std::abs (left[i] - expectedLeft), std::abs (right[i] - expectedRight) });
        EXPECT_NEAR (left[i], expectedLeft, readTolerance) << "growth " << c.growth << " delay " << delay << " at " << i;
        EXPECT_NEAR (right[i], expectedRight, readTolerance) << "growth " << c.growth << " delay " << delay;

        float singleLeft = 0.0f, singleRight = 0.0f;
        readInterpolated ({}, history, blockLength - i, singleLeft, singleRight, delay, 1.0 - c.growth);
        EXPECT_NEAR (singleLeft, expectedLeft, readTolerance);
        readInterpolated (history, kernels, blockLength - i, singleLeft, singleRight, delay, 1.0 - c.growth);
        EXPECT_NEAR (singleRight, expectedRight, readTolerance);
        if (::testing::Test::HasFailure())
            return largest;
    }
    return largest;
}

TEST (ReplayRead, MatchesTheTapByTapReadAcrossTheWholeHistory)
{
    // A wrapped ring: 70,000 samples in 65,536 slots, so that reads near the
    // ring's end cross its wrap, reads 65,500 samples back reach the oldest
    // readable sample and small delays reach beyond the newest.
    StereoHistory history (1 << 16);
    history.restart (31);
    record (history, 70000, 7);
    ASSERT_EQ (history.writeIndex(), 70000 - 65536);

    juce::Random random (3);
    SincKernelCache kernels;
    float largest = 0.0f;
    for (double growth : { 0.25, 0.5, 0.75 })
    {
        std::vector<RunCase> cases;
        // The first sample on the cycle start (direct read), just after it,
        // and short delays whose kernels reach beyond the newest sample.
        for (double d : { 0.0, 0.0000001, 0.3, 7.9, 31.5 })
            cases.push_back ({ growth, d, 0.0 });
        // Around the ring's wrap: the writing position lies 4,464 slots
        // after it.
        for (double d = 3800.0; d < 4600.0; d += 97.3)
            cases.push_back ({ growth, d, 0.0 });
        // Near the oldest readable sample.
        for (double d : { 64900.0, 65100.37, 65300.5, 65480.0, 65560.25 })
            cases.push_back ({ growth, d, 0.0 });
        // Anywhere, with and without the previous cycle's extra delay.
        for (int j = 0; j < 40; ++j)
            cases.push_back ({ growth, random.nextDouble() * 60000.0, j % 2 == 0 ? 0.0 : 1000.0 + random.nextDouble() * 3000.0 });

        for (const auto& c : cases)
        {
            const int begin = random.nextInt (64);
            const int end = blockLength - random.nextInt (64);
            largest = std::max (largest, compareRun (history, kernels, c, begin, end));
            if (HasFailure())
                return;
        }
    }
    RecordProperty ("largestDifference", juce::String (largest, 9).toStdString());
}

TEST (ReplayRead, MatchesTheTapByTapReadAtTheStartOfARecording)
{
    // 1,500 samples recorded: reads reach into the 31 zeroed slots before
    // them and beyond, where they are silent.
    StereoHistory history (1 << 16);
    record (history, 100000, 11); // old audio that must never be heard
    history.restart (31);
    record (history, 1500, 5);

    SincKernelCache kernels;
    for (double growth : { 0.25, 0.5, 0.75 })
        for (double d : { 900.0, 1000.5, 1020.25, 1100.0, 1600.0, 5000.0 })
        {
            compareRun (history, kernels, { growth, d, 0.0 }, 0, blockLength);
            if (HasFailure())
                return;
        }
}

TEST (ReplayRead, ARunNeedsAtMostFourKernels)
{
    StereoHistory history (1 << 16);
    record (history, 60000, 1);
    alignas (16) float left[blockLength], right[blockLength];

    for (double growth : { 0.25, 0.5, 0.75 })
    {
        SincKernelCache kernels;
        const double cycleStart = -30000.0 / growth - 0.3;
        readReplayRun (history, kernels, { blockLength, 0, blockLength, cycleStart, growth, 0.0 }, left, right);
        EXPECT_LE (kernels.computed(), 4u) << growth;
        // Delays 128 samples on: the same four fractions.
        const auto before = kernels.computed();
        readReplayRun (history, kernels, { blockLength, 0, blockLength, cycleStart - 128.0 / growth, growth, 0.0 }, left, right);
        EXPECT_EQ (kernels.computed(), before) << growth;
    }
}

TEST (ReplayRead, OtherGrowthsReadSampleBySample)
{
    StereoHistory history (1 << 14);
    record (history, 10000, 2);
    SincKernelCache kernels;
    compareRun (history, kernels, { 0.3, 2000.0, 0.0 }, 0, blockLength);
    compareRun (history, kernels, { 1.0 / 3.0, 2500.0, 10.0 }, 5, 300);
}

TEST (StereoHistory, GuardSlotsRepeatTheStartOfTheRing)
{
    for (int capacity : { 16, 64, 1024 })
    {
        StereoHistory history (capacity);
        std::vector<float> ramp (700);
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = (float) i + 1.0f;
        const auto check = [&history, capacity] (const char* when)
        {
            for (int j = 0; j < StereoHistory::guardSize; ++j)
            {
                ASSERT_EQ (history.left()[capacity + j], history.left()[j & (capacity - 1)]) << capacity << " " << when;
                ASSERT_EQ (history.right()[capacity + j], history.right()[j & (capacity - 1)]) << capacity << " " << when;
            }
        };
        for (int n : { 5, 700, 3, 512, 40 })
        {
            history.append (ramp.data(), ramp.data(), std::min (n, capacity));
            check ("after an append");
        }
        history.restart (31);
        check ("after a restart");
    }
}
} // namespace
} // namespace lullspan::test::ReplayReadTest
