#pragma once

namespace lullspan
{
// Sums weight times sample over a kernel's 63 taps for both channels
// (weights in SincKernel's slot layout; sums[0] left, sums[1] right).
using KernelSumFunction = void (*) (const float* weights, const float* left, const float* right, float* sums);

// The sum in 256-bit vectors with fused multiply-adds where this CPU has
// them, or null. Chosen by what
// the CPU running the process supports, not by what the build machine did.
KernelSumFunction chooseWideKernelSum() noexcept;

// Kernel sums for a run of reads in groups of four: read r of group g
// (output 4 g + r) applies the kernel runWeights[r] (SincKernel's run layout)
// to the 63 samples of each channel starting at ring index
// (first[r] + g * stride) & mask. The caller makes sure every one of those
// taps lies inside what the history can supply.
struct KernelRun
{
    const float* runWeights[4];
    int first[4];
    int stride;
    int groups;
    int mask;
    const float* left;
    const float* right;
    float* outLeft;
    float* outRight;
};
using KernelRunFunction = void (*) (const KernelRun& run);

// The run sum in 256-bit vectors where this CPU has them, or null (the reads
// then go one by one through the kernel sum).
KernelRunFunction chooseWideKernelRun() noexcept;
} // namespace lullspan
