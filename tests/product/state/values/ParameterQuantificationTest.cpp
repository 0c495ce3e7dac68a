/*
 * Tests the legacy quantification, reached through its provider's instance, which maps a
 * normalised value to one of a number of steps and back. The cases fix where step boundaries fall
 * and how out-of-range, non-finite values and step counts of 0 or 1 are treated. They also check
 * that each step's value maps back to its own index and that the provider hands out one instance.
 */
#include "product/state/values/ParameterQuantification.h"

#include <gtest/gtest.h>

#include <limits>

namespace lullspan::ParameterQuantificationTest
{
namespace
{
const AbstractQuantification& legacy()
{
    return ParameterQuantification::Provider<ParameterQuantification::Legacy>::getInstance();
}

TEST (LegacyQuantification, ValueToIndex)
{
    struct Case
    {
        int steps;
        float value;
        int index;
    };
    // The boundaries as these cases fix them: at 2 steps, 0.49 gives 0 but 0.49999 already gives
    // 1. At 3 steps, 0.6666 gives 1 and 0.6667 gives 2. A value of 1.0 gives the last index, and
    // 1.5 is held there.
    for (const Case& c : { Case { 2, 0.5f, 1 }, Case { 2, 0.49f, 0 }, Case { 2, 0.49999f, 1 }, Case { 9, 1.0f, 8 },
                           Case { 11, 1.0f, 10 }, Case { 3, 1.5f, 2 }, Case { 3, 0.33333334f, 1 }, Case { 3, 0.6666f, 1 },
                           Case { 3, 0.6667f, 2 }, Case { 11, 0.0f, 0 }, Case { 11, 0.0908f, 0 }, Case { 9, 0.5f, 4 } })
        EXPECT_EQ (legacy().valueToIndex (c.steps, c.value), c.index) << c.steps << " steps, " << c.value;
}

TEST (LegacyQuantification, ValuesOutsideTheNormalisedRangeGiveAStep)
{
    struct Case
    {
        float value;
        int index;
    };
    // NaN and negative values give the first index. Positive infinity and huge values give the
    // last index, which is 2 of 3.
    for (const Case& c : { Case { -0.5f, 0 }, Case { -1.0e30f, 0 }, Case { std::numeric_limits<float>::quiet_NaN(), 0 },
                           Case { std::numeric_limits<float>::infinity(), 2 },
                           Case { -std::numeric_limits<float>::infinity(), 0 }, Case { 1.0e30f, 2 } })
        EXPECT_EQ (legacy().valueToIndex (3, c.value), c.index) << c.value;

    // With 1 or 0 steps every value gives index 0.
    EXPECT_EQ (legacy().valueToIndex (1, 0.7f), 0);
    EXPECT_EQ (legacy().valueToIndex (0, 0.7f), 0);
}

TEST (LegacyQuantification, IndexToValue)
{
    // Index i of n gives i/n, except that the last index gives 1.0. For example, 1 of 3 is 1/3,
    // but 2 of 3 is 1.0, not 2/3.
    EXPECT_EQ (legacy().indexToValue (2, 3), 1.0f);
    EXPECT_EQ (legacy().indexToValue (1, 3), 1.0f / 3.0f);
    EXPECT_EQ (legacy().indexToValue (1, 3), 0.33333334f);
    EXPECT_EQ (legacy().indexToValue (7, 9), 7.0f / 9.0f);
    EXPECT_EQ (legacy().indexToValue (8, 9), 1.0f);
    EXPECT_EQ (legacy().indexToValue (9, 11), 9.0f / 11.0f);
    for (int steps : { 2, 3, 9, 11 })
        EXPECT_EQ (legacy().indexToValue (0, steps), 0.0f) << steps;

    // Indices outside the steps report the nearest step.
    EXPECT_EQ (legacy().indexToValue (5, 3), 1.0f);
    // Negative indices are held at the first step's 0.0.
    EXPECT_EQ (legacy().indexToValue (-2, 3), 0.0f);
}

TEST (LegacyQuantification, EveryStepRoundTrips)
{
    // Every index of every step count checked must come back unchanged after indexToValue and
    // valueToIndex.
    for (int steps : { 2, 3, 9, 11 })
        for (int i = 0; i < steps; ++i)
            EXPECT_EQ (legacy().valueToIndex (steps, legacy().indexToValue (i, steps)), i) << i << " of " << steps;
}

TEST (LegacyQuantification, OneSharedInstance)
{
    // Both calls must return the same address, so every user shares one instance.
    EXPECT_EQ (&legacy(), &ParameterQuantification::Provider<ParameterQuantification::Legacy>::getInstance());
}
} // namespace
} // namespace lullspan::ParameterQuantificationTest
