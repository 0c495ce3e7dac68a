#pragma once

#include <array>
#include <cstddef>

namespace lullspan
{
// sin(x)/x sampled over 0 <= x <= 33 pi, shared read-only by every
// interpolated read so that no transcendental function runs per tap.
class SincTable
{
public:
    static constexpr int size = 1025;

    static const SincTable& get();

    float step() const noexcept { return stepSize; }
    float inverseStep() const noexcept { return inverseStepSize; }
    const float* values() const noexcept { return table.data(); }

    // Linear interpolation of the table at y = x * inverseStep (y >= 0).
    float lookupScaled (float y) const noexcept
    {
        int j = static_cast<int> (y);
        if (j > size - 2)
            j = size - 2;
        if (j < 0)
            j = 0;
        return table[(std::size_t) j] + (table[(std::size_t) j + 1] - table[(std::size_t) j]) * (y - static_cast<float> (j));
    }

    float operator() (float x) const noexcept { return lookupScaled (x * inverseStepSize); }

private:
    SincTable();

    float stepSize;
    float inverseStepSize;
    alignas (16) std::array<float, size> table;
};
} // namespace lullspan
