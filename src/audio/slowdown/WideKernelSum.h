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
} // namespace lullspan
