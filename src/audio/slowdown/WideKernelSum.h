#pragma once

namespace lullspan
{
// Sums weight times sample over a kernel's 63 taps for both channels
// (weights in SincKernel's slot layout; sums[0] left, sums[1] right).
using KernelSumFunction = void (*) (const float* weights, const float* left, const float* right, float* sums);

// The sum in the widest vectors this CPU offers (256 or 512 bits, with
// fused multiply-adds), or null where it has none of them. Chosen by what
// the CPU running the process supports, not by what the build machine did.
KernelSumFunction chooseWideKernelSum() noexcept;
} // namespace lullspan
