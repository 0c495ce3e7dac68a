/*
 * Compares two decoded buffers sample by sample and builds a pass flag, the largest absolute
 * difference and a one-line summary. A rate or shape mismatch returns early with equal still false
 * and maxDifference left at zero.
 */
#include "host/core/AudioCompare.h"

#include <cmath>
#include <limits>

namespace lullspan::host
{
Comparison compareAudio (const AudioData& a, const AudioData& b, double tolerance)
{
    Comparison result;
    if (a.sampleRate != b.sampleRate)
    {
        result.summary << "sample rates differ: " << a.sampleRate << " Hz and " << b.sampleRate << " Hz";
        return result;
    }
    const auto& x = a.samples;
    const auto& y = b.samples;
    if (x.getNumChannels() != y.getNumChannels() || x.getNumSamples() != y.getNumSamples())
    {
        result.summary << "shapes differ: " << x.getNumChannels() << " x " << x.getNumSamples() << " and "
                       << y.getNumChannels() << " x " << y.getNumSamples() << " (channels x samples)";
        return result;
    }

    int worstChannel = 0;
    int worstSample = 0;
    int differing = 0;
    for (int ch = 0; ch < x.getNumChannels(); ++ch)
    {
        for (int i = 0; i < x.getNumSamples(); ++i)
        {
            auto d = std::abs (x.getSample (ch, i) - y.getSample (ch, i));
            // A NaN on either side never counts as equal.
            if (std::isnan (d))
                d = std::numeric_limits<float>::infinity();
            // With tolerance 0 any nonzero difference counts, while a difference exactly equal to
            // the tolerance passes.
            if (d > tolerance)
                ++differing;
            // The strict comparison keeps the first position of the largest difference, scanning
            // channel by channel, so ties report the earliest sample.
            if (d > result.maxDifference)
            {
                result.maxDifference = d;
                worstChannel = ch;
                worstSample = i;
            }
        }
    }

    // Equality rests on the count alone; the summary still reports the largest difference when it
    // stays within tolerance.
    result.equal = differing == 0;
    if (result.equal)
        result.summary << "equal within " << tolerance << " (largest difference " << result.maxDifference << ")";
    else
        result.summary << differing << " samples differ by more than " << tolerance << "; largest difference "
                       << result.maxDifference << " at channel " << worstChannel << ", sample " << worstSample;
    return result;
}
} // namespace lullspan::host
