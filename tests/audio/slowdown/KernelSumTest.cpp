#include "audio/slowdown/SincKernel.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lullspan::KernelSumTest
{
namespace
{
// The sum the CPU's widest vectors give stays within 1e-6 of the four-lane
// sum for kernels of every kind and samples up to full scale, reads only
// the 63 taps, and is the one the interpolated reads use.
TEST (KernelSum, TheChosenPathMatchesTheFourLaneSum)
{
    const auto chosen = SincKernel::chosenSum();
    const auto fourLane = SincKernel::fourLaneSum();
    ASSERT_NE (chosen, nullptr);
    const auto wide = chooseWideKernelSum();
    EXPECT_EQ (chosen, wide != nullptr ? wide : fourLane);
    EXPECT_EQ (SincKernel::usesWideVectors(), wide != nullptr);

    juce::Random random (24);
    // One guard sample on each side of the 63 taps, holding a value that
    // would show in the sums if it were read.
    float left[65], right[65];
    double worst = 0.0;
    for (const float cutoff : { 1.0f, 0.9f, 0.45f, 0.225f, 1.0f / 32.0f })
        for (int step = 0; step < 40; ++step)
        {
            const float fraction = (float) step / 40.0f;
            SincKernel kernel;
            kernel.compute (fraction, cutoff);
            for (int k = 0; k < 65; ++k)
            {
                left[k] = 2.0f * random.nextFloat() - 1.0f;
                right[k] = step % 2 == 0 ? 1.0f : -left[k];
            }
            left[0] = right[0] = left[64] = right[64] = 1.0e6f;

            float expected[2], actual[2];
            fourLane (kernel.weights, left + 1, right + 1, expected);
            chosen (kernel.weights, left + 1, right + 1, actual);
            EXPECT_NEAR (actual[0], expected[0], 1e-6) << cutoff << " " << fraction;
            EXPECT_NEAR (actual[1], expected[1], 1e-6) << cutoff << " " << fraction;
            worst = std::max ({ worst, std::abs ((double) actual[0] - expected[0]),
                                std::abs ((double) actual[1] - expected[1]) });

            float leftSum = 0.0f, rightSum = 0.0f;
            kernel.apply (left + 1, right + 1, leftSum, rightSum);
            EXPECT_EQ (leftSum, actual[0]);
            EXPECT_EQ (rightSum, actual[1]);
        }
    RecordProperty ("worstDifference", juce::String (worst, 10).toStdString());
}

// The run sum gives every read of a run within 1e-6 of the four-lane sum of
// that read: four different kernels, strides 1 to 3, reads starting apart
// or together, runs that cross the end of the ring (read through its guard)
// and runs of one group; it writes
// nothing beyond the run and reads nothing beyond each kernel's taps.
TEST (KernelSum, TheRunSumMatchesTheFourLaneSumOfEveryRead)
{
    const auto runSum = chooseWideKernelRun();
    if (runSum == nullptr)
        GTEST_SKIP() << "no 256-bit vectors on this CPU: the reads go one by one";
    EXPECT_EQ (runSum, chosenKernelRun);

    constexpr int ring = 256;
    constexpr int guard = 64;
    juce::Random random (7);
    std::vector<float> left (ring + guard), right (ring + guard);
    for (int i = 0; i < ring; ++i)
    {
        left[(size_t) i] = 2.0f * random.nextFloat() - 1.0f;
        right[(size_t) i] = 2.0f * random.nextFloat() - 1.0f;
    }
    std::copy (left.begin(), left.begin() + guard, left.begin() + ring);
    std::copy (right.begin(), right.begin() + guard, right.begin() + ring);

    SincKernel kernels[4];
    const float fractions[4] = { 0.0f, 0.25f, 0.5f, 0.75f };
    for (int r = 0; r < 4; ++r)
        kernels[r].compute (fractions[r], r % 2 == 0 ? 0.45f : 0.9f);

    // The four reads of a group start spread[r] samples after the first;
    // reads starting together share their loads.
    struct Case
    {
        int first;
        int stride;
        int groups;
        int spread[4];
    };
    const Case cases[] = { { 10, 1, 20, { 0, 0, 0, 0 } },   { 100, 2, 30, { 0, 0, 1, 1 } },
                           { 101, 2, 30, { 0, 1, 1, 2 } },  { 200, 3, 15, { 0, 1, 2, 3 } },
                           { 250, 2, 1, { 0, 1, 1, 2 } },   { 0, 3, 40, { 0, 1, 2, 2 } },
                           { 190, 1, 50, { 0, 0, 0, 1 } },  { 30, 3, 9, { 0, 1, 1, 1 } } };
    const auto fourLane = SincKernel::fourLaneSum();
    for (const auto& c : cases)
    {
        std::vector<float> outLeft ((size_t) (4 * c.groups + 1), -7.0f), outRight ((size_t) (4 * c.groups + 1), -7.0f);
        KernelRun run {};
        for (int r = 0; r < 4; ++r)
        {
            run.runWeights[r] = kernels[r].runWeights;
            run.first[r] = c.first + c.spread[r];
        }
        run.stride = c.stride;
        run.groups = c.groups;
        run.mask = ring - 1;
        run.left = left.data();
        run.right = right.data();
        run.outLeft = outLeft.data();
        run.outRight = outRight.data();

        runSum (run);

        for (int g = 0; g < c.groups; ++g)
            for (int r = 0; r < 4; ++r)
            {
                const int index = (run.first[r] + g * c.stride) & run.mask;
                float expected[2];
                fourLane (kernels[r].weights, left.data() + index, right.data() + index, expected);
                const auto out = (size_t) (4 * g + r);
                EXPECT_NEAR (outLeft[out], expected[0], 1e-6) << c.first << " stride " << c.stride << " at " << out;
                EXPECT_NEAR (outRight[out], expected[1], 1e-6) << c.first << " stride " << c.stride << " at " << out;
            }
        EXPECT_EQ (outLeft.back(), -7.0f);
        EXPECT_EQ (outRight.back(), -7.0f);
    }

    // A read whose 64th sample (one past its taps) is huge: the sum must not see it.
    std::vector<float> spiky (ring + guard, 0.5f);
    spiky[63] = 1.0e30f;
    float outLeft[4] {}, outRight[4] {};
    KernelRun run {};
    for (int r = 0; r < 4; ++r)
        run.runWeights[r] = kernels[r].runWeights;
    run.stride = 1;
    run.groups = 1;
    run.mask = ring - 1;
    run.left = spiky.data();
    run.right = spiky.data();
    run.outLeft = outLeft;
    run.outRight = outRight;
    runSum (run);
    for (int r = 0; r < 4; ++r)
    {
        float expected[2];
        fourLane (kernels[r].weights, spiky.data(), spiky.data(), expected);
        EXPECT_NEAR (outLeft[r], expected[0], 1e-6) << r;
        EXPECT_NEAR (outRight[r], expected[1], 1e-6) << r;
    }
}
} // namespace
} // namespace lullspan::KernelSumTest
