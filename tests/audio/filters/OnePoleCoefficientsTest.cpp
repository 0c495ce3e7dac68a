#include "audio/filters/FrequencyLaw.h"
#include "audio/filters/OnePoleCoefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace lullspan::OnePoleCoefficientsTest
{
namespace
{
// The law in double precision, one value at a time.
float expected (float v, double k)
{
    const double clamped = v > 0.0f ? (double) std::min (v, 1.0f) : 0.0;
    return (float) (1.0 - std::exp (-2.0 * k * std::exp (clamped * frequencyLaw::octavesTimesLn2)));
}

// The vector path chosen for this CPU gives the law's value for every port
// value (out-of-range and not-a-number ones held to 0..1) in blocks of every
// length, whole vectors and the rest alike, and writes nothing beyond.
TEST (OnePoleCoefficients, TheChosenPathFollowsTheLawForEveryValueAndLength)
{
    const auto coefficients = chooseOnePoleCoefficients();
    ASSERT_NE (coefficients, nullptr);
    const float special[] = { -1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 1.0e-7f, 0.25f, 0.5f, 0.999f,
                              1.0f, 2.0f, std::numeric_limits<float>::infinity() };

    for (const double k : { 1.0e-5, 6.5e-5, 1.3e-4 }) // 192, 48 and 24 kHz
        for (int count = 0; count <= 37; ++count)
        {
            std::vector<float> values ((size_t) count);
            for (int i = 0; i < count; ++i)
                values[(size_t) i] = i < 10 ? special[i] : (float) i / 37.0f;
            std::vector<float> out ((size_t) count + 1, -5.0f);
            coefficients (values.data(), count, k, out.data());
            for (int i = 0; i < count; ++i)
                EXPECT_NEAR (out[(size_t) i], expected (values[(size_t) i], k), 1.2e-7)
                    << "k " << k << " count " << count << " value " << values[(size_t) i];
            EXPECT_EQ (out[(size_t) count], -5.0f) << count;
        }
}
} // namespace
} // namespace lullspan::OnePoleCoefficientsTest
