// Compiled once per instruction set by the vector library's target loop;
// the dispatch at the end picks one at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "audio/filters/OnePoleCoefficients.cpp"
#include <hwy/foreach_target.h> // must come before highway.h
#include <hwy/highway.h>

#include <hwy/contrib/math/math-inl.h>

#include "audio/filters/FrequencyLaw.h"
#include "audio/filters/OnePoleCoefficients.h"

#include <algorithm>
#include <cmath>

HWY_BEFORE_NAMESPACE();
namespace lullspan
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

static void onePoleCoefficients (const float* HWY_RESTRICT values, int count, double k, float* HWY_RESTRICT coefficients)
{
    const hn::ScalableTag<double> dd;
    const hn::Rebind<float, decltype (dd)> df;
    const int lanes = static_cast<int> (hn::Lanes (dd));
    const auto zero = hn::Zero (dd);
    const auto one = hn::Set (dd, 1.0);
    const auto law = hn::Set (dd, frequencyLaw::octavesTimesLn2);
    const auto minusTwoK = hn::Set (dd, -2.0 * k);

    int i = 0;
    for (; i + lanes <= count; i += lanes)
    {
        const auto v = hn::PromoteTo (dd, hn::LoadU (df, values + i));
        // Not a number fails the comparison and counts as 0.
        const auto clamped = hn::IfThenElse (v > zero, hn::Min (v, one), zero);
        const auto a = hn::Exp (dd, hn::Mul (minusTwoK, hn::Exp (dd, hn::Mul (clamped, law))));
        hn::StoreU (hn::DemoteTo (df, hn::Sub (one, a)), df, coefficients + i);
    }
    for (; i < count; ++i)
    {
        const float v = values[i];
        const double clamped = v > 0.0f ? (double) std::min (v, 1.0f) : 0.0;
        coefficients[i] = (float) (1.0 - std::exp (-2.0 * k * std::exp (clamped * frequencyLaw::octavesTimesLn2)));
    }
}
} // namespace HWY_NAMESPACE
} // namespace lullspan
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace lullspan
{
HWY_EXPORT (onePoleCoefficients);

OnePoleCoefficientsFunction chooseOnePoleCoefficients() noexcept
{
    // Settles the choice now, so that the pointer is the chosen target's own
    // function rather than the stub that chooses on its first call.
    hwy::GetChosenTarget().Update (hwy::SupportedTargets());
    return &HWY_DYNAMIC_DISPATCH (onePoleCoefficients);
}
} // namespace lullspan
#endif
