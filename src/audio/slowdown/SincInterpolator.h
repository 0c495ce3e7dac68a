#pragma once

namespace lullspan
{
class StereoHistory;
class SincKernelCache;

struct SincInterpolatorSettings
{
    // Kernel length: the reads always use 63 taps.
    static constexpr int taps = 63;
    static constexpr int maxTaps = 63;
};

// Reads one stereo sample of the history at a fractional position.
// samplesFromEnd counts from the sample being produced to the end of the
// history (that sample sits at writeIndex - samplesFromEnd); delay is how
// far behind it the read lies, rate the replay speed that sets the
// anti-aliasing cut-off. Positions the history cannot supply read as 0.
// Computes the kernel for this one read.
void readInterpolated (const SincInterpolatorSettings& settings, const StereoHistory& history,
                       int samplesFromEnd, float& left, float& right, double delay, double rate) noexcept;

// The same read with its kernel taken from (or added to) a cache.
void readInterpolated (const StereoHistory& history, SincKernelCache& kernels, int samplesFromEnd, float& left,
                       float& right, double delay, double rate) noexcept;

// A run of replayed samples: output samples begin to end - 1 of a block of
// blockLength samples whose last sample is the newest in the history; sample
// i lies growth * (i - cycleStart) samples (never less than 0) plus
// extraDelay behind itself, at the rate 1 - growth.
struct ReplayRun
{
    int blockLength;
    int begin;
    int end;
    double cycleStart;
    double growth;
    double extraDelay;
};

// Reads a replay run into left[begin..end) and right[begin..end), each sample
// as readInterpolated would. When 4 * (1 - growth) is a whole number (the
// effect's three speeds), every fourth sample lies a whole number of samples
// after the one four before, so the run needs at most four kernels.
void readReplayRun (const StereoHistory& history, SincKernelCache& kernels, const ReplayRun& run, float* left,
                    float* right) noexcept;
} // namespace lullspan
