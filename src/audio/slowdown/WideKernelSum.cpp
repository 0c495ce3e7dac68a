// Compiled once per instruction set by the vector library's target loop;
// the dispatch at the end picks one at run time. Not in 512-bit vectors:
// 63 taps fill only three of them, and on the Xeon measured that path was
// slower than the 256-bit one.
#ifndef HWY_DISABLED_TARGETS
 #define HWY_DISABLED_TARGETS (HWY_AVX3 | HWY_AVX3_DL)
#endif
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "audio/slowdown/WideKernelSum.cpp"
#include <hwy/foreach_target.h> // must come before highway.h
#include <hwy/highway.h>

#include "audio/slowdown/WideKernelSum.h"

HWY_BEFORE_NAMESPACE();
namespace lullspan
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

// Slots 0 to 59 hold taps 0 to 59 (samples at the same offsets); slot 60
// is a zero and slots 61 to 63 hold taps 60 to 62, so slots 60 to 63 read
// samples 59 to 62 and nothing beyond the kernel is touched.
void sumKernel (const float* HWY_RESTRICT weights, const float* HWY_RESTRICT left, const float* HWY_RESTRICT right,
                float* HWY_RESTRICT sums)
{
    const hn::ScalableTag<float> d;
    const int lanes = static_cast<int> (hn::Lanes (d));
    auto leftWide = hn::Zero (d);
    auto rightWide = hn::Zero (d);
    int k = 0;
    for (; k + lanes <= 60; k += lanes)
    {
        const auto w = hn::LoadU (d, weights + k);
        leftWide = hn::MulAdd (w, hn::LoadU (d, left + k), leftWide);
        rightWide = hn::MulAdd (w, hn::LoadU (d, right + k), rightWide);
    }

    const hn::CappedTag<float, 4> d4;
    const int quarter = static_cast<int> (hn::Lanes (d4));
    auto leftRest = hn::Zero (d4);
    auto rightRest = hn::Zero (d4);
    for (; k < 60; k += quarter)
    {
        const auto w = hn::LoadU (d4, weights + k);
        leftRest = hn::MulAdd (w, hn::LoadU (d4, left + k), leftRest);
        rightRest = hn::MulAdd (w, hn::LoadU (d4, right + k), rightRest);
    }
    for (int slot = 60; slot < 64; slot += quarter)
    {
        const auto w = hn::LoadU (d4, weights + slot);
        leftRest = hn::MulAdd (w, hn::LoadU (d4, left + slot - 1), leftRest);
        rightRest = hn::MulAdd (w, hn::LoadU (d4, right + slot - 1), rightRest);
    }

    sums[0] = hn::GetLane (hn::SumOfLanes (d, leftWide)) + hn::GetLane (hn::SumOfLanes (d4, leftRest));
    sums[1] = hn::GetLane (hn::SumOfLanes (d, rightWide)) + hn::GetLane (hn::SumOfLanes (d4, rightRest));
}
} // namespace HWY_NAMESPACE
} // namespace lullspan
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace lullspan
{
HWY_EXPORT (sumKernel);

KernelSumFunction chooseWideKernelSum() noexcept
{
    constexpr auto wide = HWY_AVX2;
    const auto supported = hwy::SupportedTargets();
    if ((supported & wide) == 0)
        return nullptr;
    // Settles the choice now, so that the pointer is the chosen target's own
    // function rather than the stub that chooses on its first call.
    hwy::GetChosenTarget().Update (supported);
    return &HWY_DYNAMIC_DISPATCH (sumKernel);
}
} // namespace lullspan
#endif
