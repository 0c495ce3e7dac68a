#include "product/state/values/ParameterQuantification.h"

namespace lullspan::ParameterQuantification
{
int Legacy::valueToIndex (int numSteps, float value) noexcept
{
    if (numSteps <= 1)
        return 0;

    // Values come from hosts and stored records: below the normalised range
    // (and NaN) they select the first step, so no index outside 0 to N - 1
    // ever leaves here.
    if (! (value >= 0.0f))
        return 0;

    const float scaled = static_cast<float> (numSteps) * (value + 0.00001f);
    if (scaled >= static_cast<float> (numSteps - 1))
        return numSteps - 1;
    return static_cast<int> (scaled);
}

float Legacy::indexToValue (int index, int numSteps) noexcept
{
    if (numSteps <= 0)
        return 0.0f;

    if (index <= 0)
        return numSteps == 1 ? 1.0f : 0.0f;
    if (index >= numSteps - 1)
        return 1.0f;
    return static_cast<float> (index) / static_cast<float> (numSteps);
}
} // namespace lullspan::ParameterQuantification
