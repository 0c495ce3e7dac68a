/*
 * Checks the shared sinc table and the single-sample interpolated read against an exact
 * double-precision restatement of that read. Recorded builds a restarted 65,536-slot history from
 * a formula, with the signal on the left and its negation on the right, so one expected value
 * checks both channels. The tests cover the direct read for tiny delays, agreement with the direct
 * kernel sum, a delayed sine divided by the kernel's DC gain, and silence for delays that cannot
 * be read.
 */
#include "audio/slowdown/SincInterpolator.h"
#include "audio/slowdown/SincTable.h"
#include "audio/slowdown/StereoHistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace lullspan::test::SincInterpolatorTest
{
namespace
{
constexpr double pi = 3.141592653589793;

// Returns 1 at zero so the centre tap avoids 0/0.
double sinc (double x) { return x == 0.0 ? 1.0 : std::sin (x) / x; }

// The read written out directly in double precision with exact sin(x)/x,
// taking the history as a function of the (unwrapped) index.
double referenceRead (const StereoHistory& history, int samplesFromEnd, double delay, double rate,
                      const std::function<double (int)>& sampleAt)
{
    const int w = history.writeIndex();
    const double p = (double) (w - samplesFromEnd) - delay;
    // The oldest readable index lies filled() + 31 behind the write index, capped at the capacity;
    // with 4,000 samples recorded in 65,536 slots it is w - 4031, which is index -31.
    const int oldest = w - std::min (history.capacity(), history.filled() + 31);
    // A negative delay, or a whole position before the oldest readable index, reads as silence.
    if (delay < 0.0 || std::floor (p) < oldest)
        return 0.0;
    // Any rate within +-1 gives the cut-off 0.9; rate 40 gives 0.9 / 40 = 0.0225, which is below
    // 1/32 = 0.03125, so the cut-off falls back to 1.
    double fc = 0.9 / std::max (std::abs (rate), 1.0);
    if (fc < 1.0 / 32.0)
        fc = 1.0;
    const double frac = p - std::floor (p);
    // 63 taps around floor(p): 31 before it, floor(p) itself and 31 after.
    const int first = (int) std::floor (p) - 31;
    double sum = 0.0, last = 0.0;
    for (int k = 0; k < 63; ++k)
    {
        const int index = first + k;
        // Taps before the oldest index are skipped and add nothing to the sum.
        if (index < oldest)
            continue;
        // At or past the write index no sample exists, so `last` keeps the newest sample read and
        // the taps repeat it.
        if (index < w)
            last = sampleAt (index);
        const double d = k - 31 - frac;
        // The kernel uses the distance d, while the window uses d + 1 and is clamped at zero,
        // matching the effect's definition.
        const double weight = fc * sinc (pi * fc * std::abs (d)) * std::max (0.0, sinc (2.0 * pi / 63.0 * std::abs (d + 1.0)));
        sum += weight * last;
    }
    return sum;
}

struct Recorded
{
    explicit Recorded (int numSamples, std::function<double (int)> signal)
        : history (1 << 16), sampleAt (std::move (signal))
    {
        // Restarting first makes indices below zero read as the zeroed slots, which at() returns
        // as 0.
        history.restart (31);
        std::vector<float> left ((size_t) numSamples), right ((size_t) numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            // Stored as float, so at() also rounds through float and the expected values match
            // what the history holds.
            left[(size_t) i] = (float) sampleAt (i);
            right[(size_t) i] = (float) -sampleAt (i);
        }
        history.append (left.data(), right.data(), numSamples);
    }

    // Indices before the recording read as the zeroed slots.
    double at (int index) const { return index < 0 ? 0.0 : (double) (float) sampleAt (index); }

    StereoHistory history;
    std::function<double (int)> sampleAt;
};

TEST (SincTable, HoldsSinXOverXWithItsStep)
{
    const auto& table = SincTable::get();
    // The step and its inverse are pinned exactly; values[0] holds sinc(0) = 1.
    EXPECT_FLOAT_EQ (table.step(), 0.10124274f);
    EXPECT_FLOAT_EQ (table.inverseStep(), 9.8772516f);
    EXPECT_EQ (table.values()[0], 1.0f);
    // The float lookup stays within 5e-4 of exact sin(x)/x, even far out at x = 100.
    for (double x : { 0.05, 1.0, 3.14159, 10.3, 100.0 })
        EXPECT_NEAR (table ((float) x), sinc (x), 5e-4) << x;
}

TEST (SincInterpolator, SmallDelaysReadTheSampleItself)
{
    Recorded recorded (1000, [] (int i) { return 0.001 * i; });
    SincInterpolatorSettings settings;
    float left = -1.0f, right = -1.0f;
    // With 1,000 samples, 100 from the end with delay 0 is index 900, read directly with no
    // interpolation.
    readInterpolated (settings, recorded.history, 100, left, right, 0.0, 0.5);
    EXPECT_EQ (left, (float) recorded.at (900));
    EXPECT_EQ (right, -(float) recorded.at (900));

    // 0.000009 is still at or below the 1e-5 limit for a direct read, so it returns the same
    // sample exactly.
    readInterpolated (settings, recorded.history, 100, left, right, 0.000009, 0.5);
    EXPECT_EQ (left, (float) recorded.at (900));

    // More samples from the end than recorded: silence.
    readInterpolated (settings, recorded.history, 1001, left, right, 0.0, 0.5);
    // 1,001 from the end is more than the 1,000 samples recorded.
    EXPECT_EQ (left, 0.0f);
}

TEST (SincInterpolator, MatchesTheDirectKernelSum)
{
    Recorded recorded (4000, [] (int i) { return std::sin (0.01 * i) + 0.3 * std::sin (0.37 * i); });
    SincInterpolatorSettings settings;

    struct Case
    {
        int samplesFromEnd;
        double delay;
        double rate;
        const char* what;
    };
    // Example for the zeroed-slot case: 4000 - 100 - 3885.3 = 14.7, so the first tap is 14 - 31 =
    // -17, which lies inside the slots from -31 up. In the cut-off case, rate 40 drops the cut-off
    // below 1/32.
    const Case cases[] = {
        { 512, 1000.25, 0.75, "well inside the recording" },
        { 300, 17.8, 0.5, "fraction above one half" },
        { 1, 0.5, 0.5, "taps beyond the newest sample repeat it" },
        { 10, 3.9, 0.25, "near the end" },
        { 100, 3885.3, 0.5, "kernel reaches into the zeroed slots" },
        { 200, 2000.0, 40.0, "cut-off below 1/32 falls back to 1" },
    };
    for (const auto& c : cases)
    {
        float left = 0.0f, right = 0.0f;
        readInterpolated (settings, recorded.history, c.samplesFromEnd, left, right, c.delay, c.rate);
        const double expected = referenceRead (recorded.history, c.samplesFromEnd, c.delay, c.rate,
                                               [&] (int index) { return recorded.at (index); });
        EXPECT_NEAR (left, expected, 2e-3) << c.what;
        // The right channel was stored negated.
        EXPECT_NEAR (right, -expected, 2e-3) << c.what;
    }
}

TEST (SincInterpolator, FractionalDelayShiftsASlowSine)
{
    // A sine well inside the pass band comes back delayed by the fractional
    // amount, scaled by the kernel's (unnormalised) DC gain.
    const double omega = 0.02;
    Recorded recorded (8000, [omega] (int i) { return std::sin (omega * i); });
    Recorded dc (8000, [] (int) { return 1.0; });
    SincInterpolatorSettings settings;

    // A constant-1 history read at the same delay gives the sum of the kernel's weights, so left /
    // gain removes that scaling.
    for (double delay : { 500.0, 500.25, 500.5, 777.83 })
    {
        float gain = 0.0f, unused = 0.0f;
        readInterpolated (settings, dc.history, 256, gain, unused, delay, 0.5);
        float left = 0.0f, right = 0.0f;
        readInterpolated (settings, recorded.history, 256, left, right, delay, 0.5);
        // Position = (8000 - 256) - delay, the same position the read uses.
        const double position = (8000 - 256) - delay;
        EXPECT_NEAR (left / gain, std::sin (omega * position), 2e-3) << delay;
    }
}

TEST (SincInterpolator, UnreadablePositionsAreSilent)
{
    Recorded recorded (1000, [] (int) { return 1.0; });
    SincInterpolatorSettings settings;
    // 1031 puts the position at 990 - 1031 = -41, before the oldest readable index -31; the other
    // values are negative, far beyond the history or not finite.
    const double cases[] = { -0.5, 1000.0 + 31.0, 5.0e9, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity() };
    for (double delay : cases)
    {
        float left = 1.0f, right = 1.0f;
        readInterpolated (settings, recorded.history, 10, left, right, delay, 0.5);
        EXPECT_EQ (left, 0.0f) << delay;
        EXPECT_EQ (right, 0.0f) << delay;
    }
}
} // namespace
} // namespace lullspan::test::SincInterpolatorTest
