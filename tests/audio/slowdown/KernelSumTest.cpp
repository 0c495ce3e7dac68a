#include "audio/slowdown/SincKernel.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cmath>

namespace lullspan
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
} // namespace
} // namespace lullspan
