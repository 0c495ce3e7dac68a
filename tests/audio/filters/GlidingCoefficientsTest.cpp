#include "audio/filters/GlidingCoefficients.h"
#include "audio/filters/OnePoleCoefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lullspan::GlidingCoefficientsTest
{
namespace
{
std::vector<float> glide (float from, float to, int count)
{
    std::vector<float> values ((size_t) count);
    for (int i = 0; i < count; ++i)
        values[(size_t) i] = from + (to - from) * (float) i / (float) count;
    return values;
}

// Whatever was asked before, every request gives exactly what computing its
// values afresh gives: repeated blocks, two ports taking turns, a third one
// pushing the oldest out, the same values at another rate constant or with
// one value changed, shorter blocks of the same values.
TEST (GlidingCoefficients, EveryRequestGivesTheCoefficientsOfItsOwnValues)
{
    const auto fresh = chooseOnePoleCoefficients();
    const auto low = glide (0.2f, 0.3f, 512);
    const auto high = glide (0.8f, 0.6f, 512);
    const auto third = glide (0.5f, 0.55f, 512);
    auto lowChanged = low;
    lowChanged[300] = std::nextafter (lowChanged[300], 1.0f);

    struct Request
    {
        const std::vector<float>* values;
        int count;
        double k;
    };
    const double k = 78.53981633974483 / 48000.0;
    const Request requests[] = { { &low, 512, k },        { &low, 512, k },  { &high, 512, k },
                                 { &low, 512, k },        { &high, 512, k }, { &third, 512, k },
                                 { &low, 512, k },        { &high, 512, k }, { &low, 512, k / 4.0 },
                                 { &lowChanged, 512, k }, { &low, 100, k },  { &low, 0, k },
                                 { &low, 512, k } };

    GlidingCoefficients coefficients;
    int index = 0;
    for (const auto& request : requests)
    {
        std::vector<float> expected ((size_t) request.count + 1);
        fresh (request.values->data(), request.count, request.k, expected.data());
        const float* actual = coefficients.get (request.values->data(), request.count, request.k);
        for (int i = 0; i < request.count; ++i)
            ASSERT_EQ (actual[i], expected[(size_t) i]) << "request " << index << " at " << i;
        ++index;
    }
}
} // namespace
} // namespace lullspan::GlidingCoefficientsTest
