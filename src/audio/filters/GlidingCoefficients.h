#pragma once

#include "audio/filters/OnePoleCoefficients.h"
#include "audio/ports/Port.h"

namespace lullspan
{
// The one-pole coefficients of gliding frequencies for one block. The stages
// of a crossover share their frequency port, so a stage asking for the same
// values at the same rate constant as one before it in the block gets what
// was computed then instead of two exponentials per sample again. Fixed size,
// no allocation; for the audio thread only.
class GlidingCoefficients
{
public:
    // 1 - a for each of the count (at most maxSubBlockSize) values.
    const float* get (const float* values, int count, double k) noexcept;

private:
    // One block per split frequency of the band split; the older gives way.
    static constexpr int entries = 2;
    struct Entry
    {
        float values[maxSubBlockSize] {};
        float coefficients[maxSubBlockSize] {};
        int count = -1;
        double k = 0.0;
    };
    Entry blocks[entries];
    int next = 0;
};
} // namespace lullspan
