#pragma once

#include "audio/slowdown/SincTable.h"
#include "audio/slowdown/StereoHistory.h"

#include <algorithm>
#include <cmath>

namespace lullspan::test
{
// The interpolated read written out tap by tap, exactly as the effect's read
// is defined: position P = (writeIndex - samplesFromEnd) - delay; silence
// before the oldest readable sample; a direct read for delays up to 1e-5;
// otherwise 63 taps around floor(P), each weighted by the cut-off sinc times
// the sinc-lobe window (both from the shared table, their arguments stepped
// by addition), taps before the oldest sample skipped and taps beyond the
// newest repeating the last sample read. Sums run tap by tap in order. A
// position whose fraction rounds to 1 in single precision is read at the next
// whole sample with a fraction of 0.
inline void referenceRead (const StereoHistory& history, int samplesFromEnd, float& left, float& right, double delay,
                           double rate)
{
    constexpr int taps = 63;
    constexpr int half = 31;
    left = 0.0f;
    right = 0.0f;
    if (! (delay >= 0.0))
        return;

    const int mask = history.mask();
    const int writeIndex = history.writeIndex();
    const double position = static_cast<double> (writeIndex - samplesFromEnd) - delay;
    double floorPosition = std::floor (position);
    float frac = static_cast<float> (position - floorPosition);
    if (frac == 1.0f)
    {
        floorPosition += 1.0;
        frac = 0.0f;
    }
    const int oldest = writeIndex - std::min (history.capacity(), history.filled() + half);
    if (floorPosition < static_cast<double> (oldest))
        return;

    if (delay <= static_cast<double> (0.00001f))
    {
        if (samplesFromEnd <= 0 || history.filled() < samplesFromEnd)
            return;
        const int index = (writeIndex - samplesFromEnd) & mask;
        left = history.left()[index];
        right = history.right()[index];
        return;
    }

    const auto& sinc = SincTable::get();
    const float pi = 3.14159265358979323846f;
    float cutoff = 0.9f / static_cast<float> (std::max (std::abs (rate), 1.0));
    if (cutoff < 1.0f / 32.0f)
        cutoff = 1.0f;

    const int first = static_cast<int> (floorPosition) - half;
    const float kernelStep = pi * cutoff * sinc.inverseStep();
    const float windowStep = (2.0f * pi / static_cast<float> (taps)) * sinc.inverseStep();
    const float offset0 = -static_cast<float> (half) - frac;
    float kernelArg = kernelStep * offset0;
    float windowArg = windowStep * (offset0 + 1.0f);

    const int skip = std::clamp (oldest - first, 0, taps);
    const int end = std::clamp (writeIndex - first, 0, taps);
    float sumLeft = 0.0f, sumRight = 0.0f, lastLeft = 0.0f, lastRight = 0.0f;
    for (int k = 0; k < taps; ++k, kernelArg += kernelStep, windowArg += windowStep)
    {
        if (k < skip)
            continue;
        if (k < end)
        {
            const int index = (first + k) & mask;
            lastLeft = history.left()[index];
            lastRight = history.right()[index];
        }
        const float window = std::max (0.0f, sinc.lookupScaled (std::abs (windowArg)));
        const float weight = cutoff * sinc.lookupScaled (std::abs (kernelArg)) * window;
        sumLeft += weight * lastLeft;
        sumRight += weight * lastRight;
    }
    left = sumLeft;
    right = sumRight;
}
} // namespace lullspan::test
