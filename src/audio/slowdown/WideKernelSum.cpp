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
static void sumKernel (const float* HWY_RESTRICT weights, const float* HWY_RESTRICT left, const float* HWY_RESTRICT right,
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

#if HWY_TARGET == HWY_AVX2
// Lanes of x and y added pairwise inside each 128-bit block. Helpers, not
// lambdas: clang gives a lambda's body none of the target's instruction set.
template <class D, class V>
HWY_INLINE V addPairs (D d, V x, V y)
{
    return hn::Add (hn::InterleaveLower (d, x, y), hn::InterleaveUpper (d, x, y));
}

// Pairs of lanes of x and y added inside each 128-bit block.
template <class D, class V>
HWY_INLINE V addQuads (D d, V x, V y)
{
    const hn::Repartition<uint64_t, D> d64;
    const auto x64 = hn::BitCast (d64, x);
    const auto y64 = hn::BitCast (d64, y);
    return hn::Add (hn::BitCast (d, hn::InterleaveLower (d64, x64, y64)),
                    hn::BitCast (d, hn::InterleaveUpper (d64, x64, y64)));
}

// Eight sums of eight lanes each, a to h, as one vector [a b c d | e f g h]:
// lanes are added pairwise inside each 128-bit block, then the two blocks.
template <class D, class V>
HWY_INLINE V sumEachOfEight (D d, V a, V b, V c, V e, V f, V g, V h, V i)
{
    const auto low = addQuads (d, addPairs (d, a, b), addPairs (d, c, e));
    const auto high = addQuads (d, addPairs (d, f, g), addPairs (d, h, i));
    return hn::Add (hn::ConcatLowerLower (d, high, low), hn::ConcatUpperUpper (d, high, low));
}

// Reads whose kernels start at the same sample share their sample loads:
// ownN says whether read N starts elsewhere than read N - 1 (the relation
// holds for the whole run, as all reads move on by the same stride).
template <bool own1, bool own2, bool own3>
HWY_INLINE void sumGroups (const KernelRun& run)
{
    const hn::FixedTag<float, 8> d;
    const hn::FixedTag<float, 4> d4;
    const float* const w[4] = { run.runWeights[0], run.runWeights[1], run.runWeights[2], run.runWeights[3] };
    const float* const historyLeft = run.left;
    const float* const historyRight = run.right;
    float* const outLeft = run.outLeft;
    float* const outRight = run.outRight;

    for (int g = 0; g < run.groups; ++g)
    {
        const float* left[4];
        const float* right[4];
        for (int r = 0; r < 4; ++r)
        {
            const int index = (run.first[r] + g * run.stride) & run.mask;
            left[r] = historyLeft + index;
            right[r] = historyRight + index;
        }

        auto l0 = hn::Zero (d), l1 = hn::Zero (d), l2 = hn::Zero (d), l3 = hn::Zero (d);
        auto r0 = hn::Zero (d), r1 = hn::Zero (d), r2 = hn::Zero (d), r3 = hn::Zero (d);
        // The eighth run of a kernel starts one sample early (its first
        // weight is zero), so all eight end inside the 63 taps.
#pragma GCC unroll 8
        for (int slot = 0; slot < 64; slot += 8)
        {
            const int offset = slot < 56 ? slot : 55;
            // One pair of sample vectors live at a time, so that the eight
            // sums, a weight and the samples stay in registers.
            auto x = hn::LoadU (d, left[0] + offset);
            auto y = hn::LoadU (d, right[0] + offset);
            const auto w0 = hn::Load (d, w[0] + slot);
            l0 = hn::MulAdd (w0, x, l0);
            r0 = hn::MulAdd (w0, y, r0);
            if constexpr (own1)
            {
                x = hn::LoadU (d, left[1] + offset);
                y = hn::LoadU (d, right[1] + offset);
            }
            const auto w1 = hn::Load (d, w[1] + slot);
            l1 = hn::MulAdd (w1, x, l1);
            r1 = hn::MulAdd (w1, y, r1);
            if constexpr (own2)
            {
                x = hn::LoadU (d, left[2] + offset);
                y = hn::LoadU (d, right[2] + offset);
            }
            const auto w2 = hn::Load (d, w[2] + slot);
            l2 = hn::MulAdd (w2, x, l2);
            r2 = hn::MulAdd (w2, y, r2);
            if constexpr (own3)
            {
                x = hn::LoadU (d, left[3] + offset);
                y = hn::LoadU (d, right[3] + offset);
            }
            const auto w3 = hn::Load (d, w[3] + slot);
            l3 = hn::MulAdd (w3, x, l3);
            r3 = hn::MulAdd (w3, y, r3);
        }

        const auto sums = sumEachOfEight (d, l0, l1, l2, l3, r0, r1, r2, r3);
        hn::StoreU (hn::LowerHalf (d4, sums), d4, outLeft + 4 * g);
        hn::StoreU (hn::UpperHalf (d4, sums), d4, outRight + 4 * g);
    }
}

static void sumKernelRun (const KernelRun& run)
{
    // Slower replays read several samples of a group around the same whole
    // sample (all four at a quarter of the speed, pairs at half).
    const int own = (run.first[1] != run.first[0] ? 1 : 0) | (run.first[2] != run.first[1] ? 2 : 0)
                    | (run.first[3] != run.first[2] ? 4 : 0);
    switch (own)
    {
        case 0: sumGroups<false, false, false> (run); break;
        case 1: sumGroups<true, false, false> (run); break;
        case 2: sumGroups<false, true, false> (run); break;
        case 3: sumGroups<true, true, false> (run); break;
        case 4: sumGroups<false, false, true> (run); break;
        case 5: sumGroups<true, false, true> (run); break;
        case 6: sumGroups<false, true, true> (run); break;
        default: sumGroups<true, true, true> (run); break;
    }
}
#else
// Chosen only where the CPU lacks 256-bit vectors, which the chooser below
// never hands out; kept correct (tap by tap) all the same.
static void sumKernelRun (const KernelRun& run)
{
    for (int g = 0; g < run.groups; ++g)
        for (int r = 0; r < 4; ++r)
        {
            const int index = (run.first[r] + g * run.stride) & run.mask;
            float sumLeft = 0.0f, sumRight = 0.0f;
            for (int slot = 0; slot < 64; ++slot)
            {
                const int tap = slot < 56 ? slot : slot - 1;
                sumLeft += run.runWeights[r][slot] * run.left[index + tap];
                sumRight += run.runWeights[r][slot] * run.right[index + tap];
            }
            run.outLeft[4 * g + r] = sumLeft;
            run.outRight[4 * g + r] = sumRight;
        }
}
#endif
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

HWY_EXPORT (sumKernelRun);

KernelRunFunction chooseWideKernelRun() noexcept
{
    const auto supported = hwy::SupportedTargets();
    if ((supported & HWY_AVX2) == 0)
        return nullptr;
    hwy::GetChosenTarget().Update (supported);
    return &HWY_DYNAMIC_DISPATCH (sumKernelRun);
}
} // namespace lullspan
#endif
