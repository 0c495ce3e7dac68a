#include "audio/slowdown/SincInterpolator.h"

#include "audio/slowdown/SincKernel.h"
#include "audio/slowdown/StereoHistory.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
namespace
{
constexpr int half = SincKernel::half;

// Reads this close to the sample itself take it without interpolation.
constexpr double directReadDelay = static_cast<double> (0.00001f);

// Positions within this many samples of the readable range are carried as
// whole numbers; anything further away reads silence on the slow path.
constexpr double positionMargin = 4096.0;

float cutoffFor (double rate) noexcept
{
    const float cutoff = 0.9f / static_cast<float> (std::max (std::abs (rate), 1.0));
    // Also catches a rate that is not a number.
    return cutoff >= 1.0f / 32.0f ? cutoff : 1.0f;
}

// A read position as the whole sample its kernel is built around and the
// fraction beyond it. A position a hair below a whole sample has a fraction
// that rounds to 1 in single precision; its kernel would then sit one tap
// early and sound slightly different from the kernel of the whole sample.
// Whole-sample positions are common (whole tempi at common rates), and which
// side of the sample their rounding falls on changes with where the cycle was
// last taken from the transport, so such a position is read as the whole
// sample itself.
struct ReadPoint
{
    explicit ReadPoint (double position) noexcept
        : floorPosition (std::floor (position)),
          fraction (static_cast<float> (position - floorPosition))
    {
        if (fraction >= 1.0f)
        {
            floorPosition += 1.0;
            fraction = 0.0f;
        }
    }

    double floorPosition;
    float fraction;
};

struct Bounds
{
    explicit Bounds (const StereoHistory& history) noexcept
        : writeIndex (history.writeIndex()),
          mask (history.mask()),
          // Up to `half` samples before the first recorded one were zeroed
          // when the recording started.
          oldest (history.writeIndex() - std::min (history.capacity(), history.filled() + half))
    {
    }

    int writeIndex;
    int mask;
    int oldest;
};

// The kernel sum for a kernel that reaches before the oldest readable sample
// or beyond the newest: taps before the oldest add nothing, taps beyond the
// newest repeat the last sample an earlier tap read (0 if none did).
void sumAtEdges (const SincKernel& kernel, const StereoHistory& history, const Bounds& bounds, int first,
                 float& left, float& right) noexcept
{
    const int skip = std::clamp (bounds.oldest - first, 0, SincKernel::taps);
    const int end = std::clamp (bounds.writeIndex - first, 0, SincKernel::taps);
    const float* leftData = history.left();
    const float* rightData = history.right();
    float sumLeft = 0.0f, sumRight = 0.0f, lastLeft = 0.0f, lastRight = 0.0f;

    for (int k = skip; k < SincKernel::taps; ++k)
    {
        if (k < end)
        {
            const int index = (first + k) & bounds.mask;
            lastLeft = leftData[index];
            lastRight = rightData[index];
        }
        const float weight = kernel.weights[SincKernel::slotOf (k)];
        sumLeft += weight * lastLeft;
        sumRight += weight * lastRight;
    }
    left = sumLeft;
    right = sumRight;
}

// The kernel sum around a whole position at or after the oldest readable
// sample and no further than `positionMargin` beyond the newest.
void readAround (const SincKernel& kernel, const StereoHistory& history, const Bounds& bounds, int floorPosition,
                 float& left, float& right) noexcept
{
    const int first = floorPosition - half;
    if (first >= bounds.oldest && floorPosition + half < bounds.writeIndex)
    {
        // The guard behind the ring's end makes the 63 taps one contiguous run.
        const int index = first & bounds.mask;
        kernel.apply (history.left() + index, history.right() + index, left, right);
        return;
    }
    sumAtEdges (kernel, history, bounds, first, left, right);
}

template <typename KernelFor>
void readOne (const StereoHistory& history, int samplesFromEnd, float& left, float& right, double delay, double rate,
              KernelFor&& kernelFor) noexcept
{
    left = 0.0f;
    right = 0.0f;

    // Also rejects NaN.
    if (! (delay >= 0.0))
        return;

    const Bounds bounds (history);
    const ReadPoint point ((static_cast<double> (bounds.writeIndex) - static_cast<double> (samplesFromEnd)) - delay);
    const double floorPosition = point.floorPosition;

    // Before the oldest readable sample, or so far beyond the newest that
    // no tap reads anything.
    if (! (floorPosition >= static_cast<double> (bounds.oldest))
        || floorPosition >= static_cast<double> (bounds.writeIndex) + half)
        return;

    if (delay <= directReadDelay)
    {
        if (samplesFromEnd <= 0 || history.filled() < samplesFromEnd)
            return;
        const int index = (bounds.writeIndex - samplesFromEnd) & bounds.mask;
        left = history.left()[index];
        right = history.right()[index];
        return;
    }

    readAround (kernelFor (point.fraction, cutoffFor (rate)), history, bounds, static_cast<int> (floorPosition), left,
                right);
}
} // namespace

void readInterpolated (const SincInterpolatorSettings&, const StereoHistory& history, int samplesFromEnd, float& left,
                       float& right, double delay, double rate) noexcept
{
    SincKernel kernel;
    readOne (history, samplesFromEnd, left, right, delay, rate,
             [&kernel] (float fraction, float cutoff) -> const SincKernel&
             {
                 kernel.compute (fraction, cutoff);
                 return kernel;
             });
}

void readInterpolated (const StereoHistory& history, SincKernelCache& kernels, int samplesFromEnd, float& left,
                       float& right, double delay, double rate) noexcept
{
    readOne (history, samplesFromEnd, left, right, delay, rate,
             [&kernels] (float fraction, float cutoff) -> const SincKernel& { return kernels.get (fraction, cutoff); });
}

void readReplayRun (const StereoHistory& history, SincKernelCache& kernels, const ReplayRun& run, float* left,
                    float* right) noexcept
{
    int begin = std::max (run.begin, 0);
    const int end = std::min (run.end, run.blockLength);
    const double rate = 1.0 - run.growth;
    const auto delayAt = [&run] (int i) { return std::max (0.0, run.growth * ((double) i - run.cycleStart)) + run.extraDelay; };

    // A run's first sample may sit on its cycle start (no delay of its own):
    // it is read on its own, directly or with a kernel of its own.
    const auto ownDelay = [&run] (int i) { return run.growth * ((double) i - run.cycleStart); };
    while (begin < end && ! (ownDelay (begin) > 0.0 && delayAt (begin) > directReadDelay))
    {
        readInterpolated ({}, history, run.blockLength - begin, left[begin], right[begin], delayAt (begin), rate);
        ++begin;
    }
    if (begin >= end)
        return;

    // Four samples on, the read position has moved on by 4 (1 - growth)
    // samples; for the effect's speeds a whole number.
    const double stride = 4.0 * rate;
    if (! (run.growth > 0.0 && stride >= 1.0 && stride <= 4.0 && stride == std::floor (stride)))
    {
        for (int i = begin; i < end; ++i)
            readInterpolated (history, kernels, run.blockLength - i, left[i], right[i], delayAt (i), rate);
        return;
    }

    const Bounds bounds (history);
    const float cutoff = cutoffFor (rate);
    const int wholeStride = static_cast<int> (stride);

    struct Lane
    {
        const SincKernel* kernel = nullptr;
        int floorPosition = 0;
    };
    Lane lanes[4];
    for (int r = 0; r < 4 && begin + r < end; ++r)
    {
        const int i = begin + r;
        const ReadPoint point ((static_cast<double> (bounds.writeIndex) - static_cast<double> (run.blockLength - i))
                               - delayAt (i));
        const double floorPosition = point.floorPosition;
        // Lanes far outside the history (or not a number) take the slow path.
        if (floorPosition >= static_cast<double> (bounds.oldest) - positionMargin
            && floorPosition <= static_cast<double> (bounds.writeIndex) + positionMargin)
        {
            lanes[r].kernel = &kernels.get (point.fraction, cutoff);
            lanes[r].floorPosition = static_cast<int> (floorPosition);
        }
    }

    for (int i = begin; i < end; ++i)
    {
        const auto& lane = lanes[(i - begin) & 3];
        const long long floorPosition = (long long) lane.floorPosition + (long long) ((i - begin) >> 2) * wholeStride;
        if (lane.kernel == nullptr || floorPosition > (long long) bounds.writeIndex + (long long) positionMargin)
        {
            readInterpolated ({}, history, run.blockLength - i, left[i], right[i], delayAt (i), rate);
        }
        else if (floorPosition < bounds.oldest)
        {
            left[i] = 0.0f;
            right[i] = 0.0f;
        }
        else
        {
            readAround (*lane.kernel, history, bounds, static_cast<int> (floorPosition), left[i], right[i]);
        }
    }
}
} // namespace lullspan
