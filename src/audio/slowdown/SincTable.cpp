#include "audio/slowdown/SincTable.h"

#include <cmath>

namespace lullspan
{
SincTable::SincTable()
{
    const float pi = 3.14159265358979323846f;
    stepSize = (pi * 33.0f) / 1024.0f;
    inverseStepSize = 1.0f / stepSize;
    for (int i = 0; i < size; ++i)
    {
        const double x = static_cast<double> (i) * static_cast<double> (stepSize);
        table[(std::size_t) i] = i == 0 ? 1.0f : static_cast<float> (std::sin (x) / x);
    }
}

const SincTable& SincTable::get()
{
    static const SincTable instance;
    return instance;
}

namespace
{
// Build the table while the program starts, long before an audio thread
// could be the first to ask for it.
[[maybe_unused]] const SincTable& builtAtStart = SincTable::get();
} // namespace
} // namespace lullspan
