#include "audio/mix/EqualPowerGains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lullspan::EqualPowerGainsTest
{
namespace
{
// The path chosen for this CPU gives sin and cos of m pi / 2 within a few
// units in the last place for mix values across 0..1 (the ends included),
// in blocks of every length, whole vectors and the rest alike, and writes
// nothing beyond the block.
TEST (EqualPowerGains, TheChosenPathFollowsSineAndCosineForEveryLength)
{
    const auto gains = chooseEqualPowerGains();
    ASSERT_NE (gains, nullptr);
    constexpr float halfPi = 1.5707964f;
    for (int count = 0; count <= 37; ++count)
    {
        std::vector<float> mix ((size_t) count);
        for (int i = 0; i < count; ++i)
            mix[(size_t) i] = count > 1 ? (float) i / (float) (count - 1) : 0.5f;
        std::vector<float> wet ((size_t) count + 1, -5.0f), dry ((size_t) count + 1, -5.0f);
        gains (mix.data(), count, wet.data(), dry.data());
        for (int i = 0; i < count; ++i)
        {
            const float m = mix[(size_t) i];
            EXPECT_NEAR (wet[(size_t) i], std::sin (m * halfPi), 2.5e-7) << m << " of " << count;
            EXPECT_NEAR (dry[(size_t) i], std::cos (m * halfPi), 2.5e-7) << m << " of " << count;
        }
        EXPECT_EQ (wet.back(), -5.0f) << count;
        EXPECT_EQ (dry.back(), -5.0f) << count;
    }
}
} // namespace
} // namespace lullspan::EqualPowerGainsTest
