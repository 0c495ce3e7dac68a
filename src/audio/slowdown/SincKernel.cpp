/*
 * Builds the 63 interpolation weights for one fractional read position from the shared sin(x)/x
 * table, sums them against two channels of history, and caches kernels by fraction and cutoff.
 * compute fills the padded 64-slot layout that both sum routines expect. The sum routine is picked
 * once, when the library loads: the wide one if chooseWideKernelSum offers it, otherwise the
 * four-lane narrowSum. SincKernelCache::get hands out a stored kernel whose key bits match
 * exactly, and otherwise recomputes into the next slot in turn.
 */
#include "audio/slowdown/SincKernel.h"

#include "audio/slowdown/SincTable.h"
#include "audio/slowdown/WideKernelSum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
 #define LULLSPAN_KERNEL_SSE2 1
#else
 #define LULLSPAN_KERNEL_SSE2 0
#endif

namespace lullspan
{
void SincKernel::compute (float fraction, float cutoff) noexcept
{
    const auto& sinc = SincTable::get();
    const float pi = 3.14159265358979323846f;

    // Both arguments are stepped per tap on the signed offset d_k = k - half
    // - fraction; the table is read at its magnitude, which falls towards the
    // centre and rises again after it.
    const float kernelStep = pi * cutoff * sinc.inverseStep();
    // Both steps are pre-multiplied by inverseStep, so the running arguments are already table
    // positions for lookupScaled and need no scaling per tap.
    const float windowStep = (2.0f * pi / static_cast<float> (taps)) * sinc.inverseStep();
    const float offset0 = -static_cast<float> (half) - fraction;
    float kernelArg = kernelStep * offset0;
    // Starting at offset0 + 1 evaluates the window at d + 1, matching the formula in the header.
    float windowArg = windowStep * (offset0 + 1.0f);

    for (int k = 0; k < taps; ++k, kernelArg += kernelStep, windowArg += windowStep)
    {
        // The max drops the window's negative side lobes to zero. lookupScaled clamps its index,
        // so arguments past the table's end reuse its last segment.
        const float window = std::max (0.0f, sinc.lookupScaled (std::abs (windowArg)));
        weights[slotOf (k)] = cutoff * sinc.lookupScaled (std::abs (kernelArg)) * window;
    }
    // slotOf never maps a tap to slot 60. Zeroing it makes the last run's repeat of sample 59 add
    // nothing.
    weights[60] = 0.0f;
}

#if LULLSPAN_KERNEL_SSE2
namespace
{
inline float sumLanes (__m128 v) noexcept
{
    // (v0 + v2) + (v1 + v3)
    const __m128 pairs = _mm_add_ps (v, _mm_movehl_ps (v, v));
    // Fixed lane order (v0 + v2) + (v1 + v3), the same as the scalar sumLanes, so both builds
    // round alike.
    return _mm_cvtss_f32 (_mm_add_ss (pairs, _mm_shuffle_ps (pairs, pairs, _MM_SHUFFLE (1, 1, 1, 1))));
}

void narrowSum (const float* weights, const float* left, const float* right, float* sums) noexcept
{
    __m128 left0 = _mm_setzero_ps(), left1 = _mm_setzero_ps();
    __m128 right0 = _mm_setzero_ps(), right1 = _mm_setzero_ps();

    // Seven passes cover runs 0–13 (samples 0–55). Runs 14 and 15 follow: slots 60–63 {0, w60,
    // w61, w62} meet samples 59–62, so no read passes tap 62.
    for (int run = 0; run < 14; run += 2)
    {
        const __m128 w0 = _mm_load_ps (weights + 4 * run);
        const __m128 w1 = _mm_load_ps (weights + 4 * run + 4);
        left0 = _mm_add_ps (left0, _mm_mul_ps (w0, _mm_loadu_ps (left + 4 * run)));
        left1 = _mm_add_ps (left1, _mm_mul_ps (w1, _mm_loadu_ps (left + 4 * run + 4)));
        right0 = _mm_add_ps (right0, _mm_mul_ps (w0, _mm_loadu_ps (right + 4 * run)));
        right1 = _mm_add_ps (right1, _mm_mul_ps (w1, _mm_loadu_ps (right + 4 * run + 4)));
    }
    const __m128 w14 = _mm_load_ps (weights + 56);
    const __m128 w15 = _mm_load_ps (weights + 60);
    left0 = _mm_add_ps (left0, _mm_mul_ps (w14, _mm_loadu_ps (left + 56)));
    left1 = _mm_add_ps (left1, _mm_mul_ps (w15, _mm_loadu_ps (left + SincKernel::lastRunOffset)));
    right0 = _mm_add_ps (right0, _mm_mul_ps (w14, _mm_loadu_ps (right + 56)));
    right1 = _mm_add_ps (right1, _mm_mul_ps (w15, _mm_loadu_ps (right + SincKernel::lastRunOffset)));

    sums[0] = sumLanes (_mm_add_ps (left0, left1));
    sums[1] = sumLanes (_mm_add_ps (right0, right1));
}
} // namespace
#else
namespace
{
void narrowSum (const float* weights, const float* left, const float* right, float* sums) noexcept
{
    // The same additions in the same order as the four-lane version.
    float left0[4] {}, left1[4] {}, right0[4] {}, right1[4] {};
    for (int run = 0; run < 16; run += 2)
    {
        const int offset0 = 4 * run;
        // For run + 1 == 15, the last pair reads from lastRunOffset (59) rather than 60, as the
        // SSE2 version does.
        const int offset1 = run + 1 < 15 ? 4 * run + 4 : SincKernel::lastRunOffset;
        for (int lane = 0; lane < 4; ++lane)
        {
            const float w0 = weights[4 * run + lane];
            const float w1 = weights[4 * run + 4 + lane];
            left0[lane] += w0 * left[offset0 + lane];
            left1[lane] += w1 * left[offset1 + lane];
            right0[lane] += w0 * right[offset0 + lane];
            right1[lane] += w1 * right[offset1 + lane];
        }
    }
    const auto sumLanes = [] (const float* a, const float* b)
    {
        const float s0 = a[0] + b[0], s1 = a[1] + b[1], s2 = a[2] + b[2], s3 = a[3] + b[3];
        return (s0 + s2) + (s1 + s3);
    };
    sums[0] = sumLanes (left0, left1);
    sums[1] = sumLanes (right0, right1);
}
} // namespace
#endif

// Chosen once, when the library is loaded: the per-sample reads call
// through it without asking about the CPU again.
const KernelSumFunction chosenKernelSum = []
{
    // A null result means no wide routine is available, so the four-lane sum is used.
    const auto wide = chooseWideKernelSum();
    return wide != nullptr ? wide : KernelSumFunction (&narrowSum);
}();

bool SincKernel::usesWideVectors() noexcept
{
    return chosenKernelSum != &narrowSum;
}

KernelSumFunction SincKernel::chosenSum() noexcept
{
    return chosenKernelSum;
}

KernelSumFunction SincKernel::fourLaneSum() noexcept
{
    return &narrowSum;
}

const SincKernel& SincKernelCache::get (float fraction, float cutoff) noexcept
{
    std::uint32_t fractionBits = 0, cutoffBits = 0;
    std::memcpy (&fractionBits, &fraction, sizeof (fractionBits));
    std::memcpy (&cutoffBits, &cutoff, sizeof (cutoffBits));
    // Both floats are keyed by exact bit pattern, so only identical fraction and cutoff values
    // share a kernel.
    const auto key = ((unsigned long long) fractionBits << 32) | cutoffBits;

    // The used flag keeps a never-filled slot from matching through its zero-initialised key.
    for (int e = 0; e < entries; ++e)
        if (keys[e] == key && used[e])
            return kernels[e];

    // Slots are replaced round-robin: the 33rd distinct key overwrites slot 0, whatever its use
    // since.
    const int e = next;
    next = (next + 1) % entries;
    keys[e] = key;
    used[e] = true;
    kernels[e].compute (fraction, cutoff);
    ++misses;
    return kernels[e];
}
} // namespace lullspan
