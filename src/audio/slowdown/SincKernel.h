#pragma once

#include "audio/slowdown/WideKernelSum.h"

namespace lullspan
{
// The 63 weights of the interpolation kernel for one fractional position,
// laid out for a dot product in runs of four samples: weights 0 to 59 in
// slots 0 to 59, then a zero, then weights 60 to 62 in slots 61 to 63. The
// sum over the kernel then reads the history in fifteen runs at offsets 0,
// 4, ..., 56 and a last run at offset 59 that repeats sample 59 with a zero
// weight, so no sample beyond the kernel is ever touched.
// The kernel sum for this CPU, chosen when the library is loaded.
extern const KernelSumFunction chosenKernelSum;

struct SincKernel
{
    static constexpr int taps = 63;
    static constexpr int half = taps / 2;
    static constexpr int slots = 64;
    static constexpr int lastRunOffset = taps - 4;

    alignas (16) float weights[slots] {};

    // Slot of tap k (0 <= k < taps).
    static constexpr int slotOf (int k) noexcept { return k < 60 ? k : k + 1; }

    // Tap k is at offset d = k - 31 - fraction from the read position; its
    // weight is cutoff * S(pi * cutoff * |d|) * max (0, S((2 pi / 63) * |d + 1|))
    // with S read from the sin(x)/x table, both arguments stepped tap by tap
    // by addition in single precision.
    void compute (float fraction, float cutoff) noexcept;

    // Sums weight times sample over the 63 taps of both channels, the taps
    // starting at left[0] and right[0]. The sum runs in 256-bit vectors
    // where the CPU has them (chosen once per process; four lanes with two
    // partial sums each where it has not). The order of the
    // additions is fixed for each path, so within a process a result does
    // not depend on where or how often it is computed.
    void apply (const float* left, const float* right, float& leftSum, float& rightSum) const noexcept
    {
        float sums[2];
        chosenKernelSum (weights, left, right, sums);
        leftSum = sums[0];
        rightSum = sums[1];
    }

    // Whether apply runs in 256-bit vectors on this CPU.
    static bool usesWideVectors() noexcept;

    // The sum apply runs, and the four-lane one it falls back to.
    static KernelSumFunction chosenSum() noexcept;
    static KernelSumFunction fourLaneSum() noexcept;
};

// Kernels for the fractions read recently, so that a run of reads whose
// positions step by whole multiples of a quarter sample computes each
// kernel once. Fixed size, no allocation; the oldest entry gives way.
class SincKernelCache
{
public:
    static constexpr int entries = 32;

    const SincKernel& get (float fraction, float cutoff) noexcept;

    // How often a kernel had to be computed (for tests and measurements).
    unsigned long long computed() const noexcept { return misses; }

private:
    SincKernel kernels[entries];
    unsigned long long keys[entries] {};
    bool used[entries] {};
    int next = 0;
    unsigned long long misses = 0;
};
} // namespace lullspan
