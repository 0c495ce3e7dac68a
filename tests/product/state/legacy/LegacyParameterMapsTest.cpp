/*
 * Tests the maps that bring version 0 legacy parameters to version 1: fade times go to eleven
 * steps, and smoothing follows a cube root curve outside an unchanged middle band.
 */
#include "product/state/legacy/LegacyParameterMaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lullspan::LegacyParameterMapsTest
{
namespace
{

TEST (LegacyParameterMaps, FadeTimesKeepTheirOldStepAmongElevenSteps)
{
    // The expectations fit cutting stored × 10 to a whole step held within 0 to 9, then dividing
    // by 11. So 0.05 gives step 0, 0.9 gives step 9, and 7.5 or 1e30 stay at step 9.
    const struct
    {
        float stored;
        float expected;
    } cases[] = {
        { 0.0f, 0.0f },
        { 0.05f, 0.0f },
        { 0.1f, 1.0f / 11.0f },
        { 0.5f, 5.0f / 11.0f },
        { 0.9f, 9.0f / 11.0f },
        { 1.0f, 9.0f / 11.0f },
        { 7.5f, 9.0f / 11.0f },
        { -0.3f, 0.0f },
        { 1.0e30f, 9.0f / 11.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LegacyParameterMaps::fadeTimeVersion0To1 (c.stored), c.expected) << c.stored;

    // Not a step at all: kept as it is, so the record is refused as damaged.
    EXPECT_TRUE (std::isnan (LegacyParameterMaps::fadeTimeVersion0To1 (std::numeric_limits<float>::quiet_NaN())));
    // Infinities also come back unchanged.
    for (const float infinite : { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() })
        EXPECT_EQ (LegacyParameterMaps::fadeTimeVersion0To1 (infinite), infinite);
}

TEST (LegacyParameterMaps, SmoothingMovesOuterValuesAlongTheCubeRootCurve)
{
    const struct
    {
        float stored;
        float expected;
        float tolerance;
    } cases[] = {
        { 0.0f, 0.2561f, 1.0e-4f },
        { 0.4f, 0.4052f, 1.0e-4f },
        { 0.45f, 0.45f, 0.0f },
        { 0.5f, 0.5f, 0.0f },
        { 0.55f, 0.55f, 0.0f },
        { 0.6f, 0.5948f, 1.0e-4f },
        { 1.0f, 0.7439f, 1.0e-4f },
    };

    // Values from 0.45 to 0.55 are returned exactly, and values outside move toward that band. The
    // result for 1.0 mirrors 0.0 around 0.5: 0.7439 = 1 − 0.2561.
    for (const auto& c : cases)
        EXPECT_NEAR (LegacyParameterMaps::smoothingVersion0To1 (c.stored), c.expected, c.tolerance) << c.stored;

    // Continuous at both edges of the unchanged band.
    EXPECT_NEAR (LegacyParameterMaps::smoothingVersion0To1 (std::nextafter (0.45f, 0.0f)), 0.45f, 1.0e-3f);
    EXPECT_NEAR (LegacyParameterMaps::smoothingVersion0To1 (std::nextafter (0.55f, 1.0f)), 0.55f, 1.0e-3f);
}

TEST (LegacyParameterMaps, SmoothingIsComputedInSinglePrecisionInTheStoredOrder)
{
    // The lower branch for x = 0: u = 1, (1 * 0.04 * 2)^(1/3) * -0.45 + 0.45.
    const float expected = std::pow (0.08f, 0.333333343f) * -0.45f + 0.45f;
    EXPECT_EQ (LegacyParameterMaps::smoothingVersion0To1 (0.0f), expected);
}

} // namespace
} // namespace lullspan::LegacyParameterMapsTest
