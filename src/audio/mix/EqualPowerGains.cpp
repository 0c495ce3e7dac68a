// Compiled once per instruction set by the vector library's target loop;
// the dispatch at the end picks one at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "audio/mix/EqualPowerGains.cpp"
#include <hwy/foreach_target.h> // must come before highway.h
#include <hwy/highway.h>

#include <hwy/contrib/math/math-inl.h>

#include "audio/mix/EqualPowerGains.h"

#include <cmath>

HWY_BEFORE_NAMESPACE();
namespace lullspan
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

static void equalPowerGains (const float* HWY_RESTRICT mix, int count, float* HWY_RESTRICT wet, float* HWY_RESTRICT dry)
{
    constexpr float halfPi = 1.5707964f;
    const hn::ScalableTag<float> d;
    const int lanes = static_cast<int> (hn::Lanes (d));
    const auto scale = hn::Set (d, halfPi);

    int i = 0;
    for (; i + lanes <= count; i += lanes)
    {
        const auto angle = hn::Mul (hn::LoadU (d, mix + i), scale);
        hn::StoreU (hn::Sin (d, angle), d, wet + i);
        hn::StoreU (hn::Cos (d, angle), d, dry + i);
    }
    for (; i < count; ++i)
    {
        wet[i] = std::sin (mix[i] * halfPi);
        dry[i] = std::cos (mix[i] * halfPi);
    }
}
} // namespace HWY_NAMESPACE
} // namespace lullspan
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace lullspan
{
HWY_EXPORT (equalPowerGains);

EqualPowerGainsFunction chooseEqualPowerGains() noexcept
{
    // Settles the choice now, so that the pointer is the chosen target's own
    // function rather than the stub that chooses on its first call.
    hwy::GetChosenTarget().Update (hwy::SupportedTargets());
    return &HWY_DYNAMIC_DISPATCH (equalPowerGains);
}
} // namespace lullspan
#endif
