#include "audio/filters/GlidingCoefficients.h"

#include <algorithm>
#include <cstring>

namespace lullspan
{
namespace
{
// Chosen once, when the library is loaded.
const OnePoleCoefficientsFunction coefficientsFor = chooseOnePoleCoefficients();
} // namespace

const float* GlidingCoefficients::get (const float* values, int count, double k) noexcept
{
    const int n = std::clamp (count, 0, maxSubBlockSize);
    // Compared bit for bit: the same bits give the same coefficients.
    const auto bytes = static_cast<std::size_t> (n) * sizeof (float);
    for (const auto& entry : blocks)
        if (entry.count == n && entry.k == k && std::memcmp (values, entry.values, bytes) == 0)
            return entry.coefficients;

    auto& entry = blocks[next];
    next = (next + 1) % entries;
    coefficientsFor (values, n, k, entry.coefficients);
    std::memcpy (entry.values, values, bytes);
    entry.count = n;
    entry.k = k;
    return entry.coefficients;
}
} // namespace lullspan
