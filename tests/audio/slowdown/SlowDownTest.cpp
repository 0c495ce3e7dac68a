/*
 * Tests the SlowDown effect's audible behaviour through SlowDownRig, which drives it with a host
 * transport in 512-sample blocks and collects the output, with the right channel fed the negated
 * signal. Replay expectations come from formulas: within a cycle the output is the input delayed
 * by v times the samples since the cycle's start, scaled by kernelDcGain because the kernel
 * weights are not normalised. Other tests pin crossfade lengths and shapes, delay growth per mode,
 * silence beyond the history, the fade port's bypass, stop and reset behaviour, extreme transport
 * values and the smoothing text.
 */
#include "audio/slowdown/SlowDown.h"
#include "audio/support/AudioTestContext.h"
#include "audio/support/HostTransport.h"
#include "testkit/TestStates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace lullspan::test::SlowDownTest
{
namespace
{
constexpr double pi = 3.141592653589793;
constexpr int blockSize = 512;

// Kernel gain of the interpolated read for a steady signal (its weights are
// not normalised).
float kernelDcGain()
{
    // The position is 2048 - 512 - 700.3 = 835.7, far enough from both ends that all 63 taps read
    // ones, so the result is the sum of the weights.
    StereoHistory history (1 << 12);
    history.restart (31);
    std::vector<float> ones (2048, 1.0f);
    history.append (ones.data(), ones.data(), 2048);
    float gain = 0.0f, unused = 0.0f;
    // Rate 0.5, like any rate within +-1, gives the cut-off 0.9 used in every mode, so one gain
    // serves all tests.
    readInterpolated ({}, history, 512, gain, unused, 700.3, 0.5);
    return gain;
}

struct SlowDownRig
{
    // effect is declared after context, states, fade and block, so those exist before it is
    // constructed with references to them.
    explicit SlowDownRig (int historyCapacity = 1 << 16)
        : effect (context.provider, block, states.loopLength, states.mode, fade, states.smoothLength, historyCapacity)
    {
        fade.setConstant (1.0f);
        // 0.5 gives the smoothing `none` with length 1, as CrossfadeLengthsFollowTheSmoothingValue
        // pins.
        states.smoothLength.setValue (0.5f); // hard restarts unless a test asks otherwise
        states.mode.setValue (Defs::Mode::two);
    }

    // Runs totalSamples of signal through the effect in 512-sample host
    // blocks, the transport starting at startPosition.
    void run (int totalSamples, double tempo, double startPosition, const std::function<float (int)>& signal,
              bool playing = true)
    {
        for (int offset = 0; offset < totalSamples; offset += blockSize)
        {
            const int n = std::min (blockSize, totalSamples - offset);
            // Only the first block sets the start position; later blocks continue the transport.
            if (offset == 0)
                transport.beginBlock (n, playing, tempo, startPosition);
            else
                transport.beginBlock (n, playing, tempo);
            for (int i = 0; i < n; ++i)
            {
                block.left[i] = signal (offset + i);
                block.right[i] = -signal (offset + i);
            }
            block.perSample = true;
            // The effect works in place on block, replacing the input with its output.
            effect.process (n);
            for (int i = 0; i < n; ++i)
            {
                outLeft.push_back (block.left[i]);
                outRight.push_back (block.right[i]);
            }
            // Advances the transport by n before the next block begins.
            transport.endSubBlock (n);
        }
    }

    AudioTestContext context { 48000.0 };
    HostTransport transport { context.audioMath };
    TestStates states;
    ValuePort fade;
    StereoBlock block;
    SlowDown effect;
    std::vector<float> outLeft, outRight;
};

std::function<float (int)> slowSine (double hz)
{
    return [hz] (int g) { return (float) std::sin (2.0 * pi * hz * g / 48000.0); };
}

// Cycle starts in global samples for a loop of `beats` quarter notes.
double cycleStart (int k, double beats, double startPosition, double tempo)
{
    // Example: 120 bpm, 0.25 beats, start 0.1 gives 24,000 samples per quarter, cycle 0 at -0.1 *
    // 24000 = -2400 and cycle 1 at 0.15 * 24000 = 3600.
    const double samplesPerQuarter = 48000.0 * 60.0 / tempo;
    const double firstCycle = std::floor (startPosition / beats);
    return ((firstCycle + k) * beats - startPosition) * samplesPerQuarter;
}

TEST (SlowDown, PassesTheBandUnchangedWhileTheHostIsStopped)
{
    SlowDownRig rig;
    const auto signal = slowSine (440.0);
    rig.run (2048, 120.0, 0.0, signal, false);
    for (int g = 0; g < 2048; ++g)
    {
        // Stopped: the output equals the input bit for bit, and nothing is recorded.
        ASSERT_EQ (rig.outLeft[(size_t) g], signal (g));
        ASSERT_EQ (rig.outRight[(size_t) g], -signal (g));
    }
    EXPECT_EQ (rig.effect.getHistory().filled(), 0);
    EXPECT_FALSE (rig.effect.isStarted());
}

TEST (SlowDown, ReplaysEachCycleSlowedDownAndRestartsOnTheBeat)
{
    struct Case
    {
        Defs::Mode mode;
        double tempo;
        double startPosition;
    };
    const Case cases[] = {
        { Defs::Mode::two, 120.0, 0.0 },          // 6000-sample cycles from the song start
        { Defs::Mode::oneAndAHalf, 120.0, 0.1 },  // first boundary 3600 samples in
        { Defs::Mode::four, 97.0, 1.37 },         // fractional cycle length
    };
    const float gain = kernelDcGain();
    const double beats = 0.25;
    const auto signal = slowSine (20.0);

    for (const auto& c : cases)
    {
        SlowDownRig rig;
        rig.states.mode.setValue (c.mode);
        const double v = SlowDown::delayGrowth ((int) c.mode);
        const int total = 24 * blockSize;
        rig.run (total, c.tempo, c.startPosition, signal);

        int k = 0;
        double start = cycleStart (0, beats, c.startPosition, c.tempo);
        int checked = 0;
        for (int g = 0; g < total; ++g)
        {
            // Steps k forward to the cycle containing sample g, as the effect does.
            while (cycleStart (k + 1, beats, c.startPosition, c.tempo) <= g)
                start = cycleStart (++k, beats, c.startPosition, c.tempo);
            const double delay = v * (g - start);
            const int fromEnd = blockSize - g % blockSize;
            // Positions before -32 lie before the zeroed slots and must be silent.
            if (g - delay < -32.0)
            {
                // Before the recording started: silence.
                ASSERT_EQ (rig.outLeft[(size_t) g], 0.0f) << "mode " << (int) c.mode << " at " << g;
                continue;
            }
            // Skips samples where the plain delayed-sine formula does not hold: short delays and
            // positions whose taps pass the newest sample, positions near the recording's start
            // where taps reach the zeroed slots, and the samples around each boundary.
            if (delay < 40.0 || g - delay < 40.0 || fromEnd + delay < 33.0 || std::abs (g - std::ceil (start)) < 2)
                continue;
            const float expected = gain * (float) std::sin (2.0 * pi * 20.0 * (g - delay) / 48000.0);
            ASSERT_NEAR (rig.outLeft[(size_t) g], expected, 3e-3f) << "mode " << (int) c.mode << " at " << g;
            ASSERT_NEAR (rig.outRight[(size_t) g], -expected, 3e-3f);
            ++checked;
        }
        // At least half of all samples must have been compared, so the skips cannot hide a
        // failure.
        EXPECT_GT (checked, total / 2);

        // At each cycle start the replay jumps back to the live signal; the
        // sample before still plays the end of the previous cycle.
        for (int j = 1; cycleStart (j, beats, c.startPosition, c.tempo) < total - 1; ++j)
        {
            // s is the first whole sample of cycle j; its delay is zero, so it plays the live
            // input.
            const double boundary = cycleStart (j, beats, c.startPosition, c.tempo);
            const auto s = (int) std::ceil (boundary);
            const double previousDelay = v * (s - 1 - cycleStart (j - 1, beats, c.startPosition, c.tempo));
            EXPECT_NEAR (rig.outLeft[(size_t) s], signal (s), 0.05f) << "restart at " << s;
            const double readFrom = s - 1 - previousDelay;
            const float previous = readFrom < -32.0 ? 0.0f : gain * (float) std::sin (2.0 * pi * 20.0 * readFrom / 48000.0);
            // The sample before s is checked only when the previous cycle's read lies wholly
            // before the recording (silence) or well inside it.
            if (readFrom < -32.0 || readFrom > 40.0)
            {
                EXPECT_NEAR (rig.outLeft[(size_t) s - 1], previous, 5e-3f) << "before " << s;
            }
        }
    }
}

// oneBar at 120 bpm gives 96,000-sample cycles, confirmed through the oscillator's frequency
// below.
TEST (SlowDown, OneBarInModeTwoAt120BpmLasts96000SamplesAndEndsAt48000SamplesBehind)
{
    SlowDownRig rig;
    rig.states.loopLength.setValue (Defs::LfoLength::oneBar);
    rig.states.mode.setValue (Defs::Mode::two);
    const float gain = kernelDcGain();
    // Fast enough that a quarter-sample error in the delay shows.
    const auto signal = slowSine (200.0);
    const int total = 192000 + 2 * blockSize;
    rig.run (total, 120.0, 0.0, signal);

    EXPECT_DOUBLE_EQ (48000.0 / rig.effect.getOscillator().getFrequency(), 96000.0);
    for (int cycleStart : { 96000, 192000 })
    {
        // The cycle's last sample lies 0.5 * 95,999 samples behind; the next
        // sample starts again on the live input.
        const int last = cycleStart - 1;
        // 0.5 * (95999 - 0) = 47999.5 for the last sample of the first cycle.
        const double delay = 0.5 * (last - (cycleStart - 96000));
        EXPECT_EQ (delay, 47999.5);
        const float expected = gain * (float) std::sin (2.0 * pi * 200.0 * (last - delay) / 48000.0);
        EXPECT_NEAR (rig.outLeft[(size_t) last], expected, 2e-3f) << cycleStart;
        // Exact equality: a zero delay is read directly, not through the kernel.
        EXPECT_EQ (rig.outLeft[(size_t) cycleStart], signal (cycleStart));
        EXPECT_EQ (rig.outRight[(size_t) cycleStart], -signal (cycleStart));
    }
    // Half way through the cycle the replay lies 24,000 samples behind.
    const float middle = gain * (float) std::sin (2.0 * pi * 200.0 * (144000 - 24000) / 48000.0);
    // Sample 144,000 is 48,000 into the second cycle, so the delay is 0.5 * 48000 = 24000.
    EXPECT_NEAR (rig.outLeft[144000], middle, 2e-3f);
}

TEST (SlowDown, StartOnABoundaryReadsTheFirstSampleDirectly)
{
    SlowDownRig rig;
    const auto signal = slowSine (300.0);
    rig.run (blockSize, 120.0, 0.0, signal);
    EXPECT_EQ (rig.outLeft[0], signal (0));
    EXPECT_EQ (rig.outRight[0], -signal (0));
    // One block recorded from a fresh start leaves the write index at 512.
    EXPECT_EQ (rig.effect.getHistory().writeIndex(), blockSize);
}

TEST (SlowDown, CrossfadeLengthsFollowTheSmoothingValue)
{
    using S = SlowDown::Smoothing;
    struct Case
    {
        float value;
        double sampleRate, cycle;
        S smoothing;
        int length;
    };
    // 0.5 and its neighbours 0.45 and 0.55 give no smoothing, and so does NaN. 0 and -7 give a
    // 24,000-sample fade to live at 48 kHz, limited to 5,999 when cycles last 6,000 samples.
    // 1.0e30 gives a 96,000-sample fade from the previous cycle at 192 kHz, and a 1.5-sample cycle
    // allows only 1.
    const Case cases[] = {
        { 0.643f, 44100.0, 1.0e6, S::fadeFromPrevious, 194 },
        { 0.643f, 48000.0, 1.0e6, S::fadeFromPrevious, 211 },
        { 0.5f, 48000.0, 1.0e6, S::none, 1 },
        { 0.45f, 48000.0, 1.0e6, S::none, 1 },
        { 0.55f, 48000.0, 1.0e6, S::none, 1 },
        { 0.0f, 48000.0, 1.0e6, S::fadeToLive, 24000 },
        { 0.0f, 48000.0, 6000.0, S::fadeToLive, 5999 },
        { 1.0f, 48000.0, 1.5, S::fadeFromPrevious, 1 },
        { std::numeric_limits<float>::quiet_NaN(), 48000.0, 6000.0, S::none, 1 },
        { 1.0e30f, 192000.0, 1.0e12, S::fadeFromPrevious, 96000 },
        { -7.0f, 48000.0, 1.0e6, S::fadeToLive, 24000 },
    };
    for (const auto& c : cases)
    {
        const auto shape = SlowDown::crossfadeFor (c.value, c.sampleRate, c.cycle);
        EXPECT_EQ (shape.smoothing, c.smoothing) << c.value;
        EXPECT_EQ (shape.length, c.length) << c.value << " at " << c.sampleRate;
    }
}

TEST (SlowDown, ModeIndexSetsTheDelayGrowth)
{
    EXPECT_EQ (SlowDown::delayGrowth (0), 0.25);
    EXPECT_EQ (SlowDown::delayGrowth (1), 0.5);
    EXPECT_EQ (SlowDown::delayGrowth (2), 0.75);
    // Indices outside 0 to 2 give 0.5.
    EXPECT_EQ (SlowDown::delayGrowth (3), 0.5);
    EXPECT_EQ (SlowDown::delayGrowth (-1), 0.5);
}

TEST (SlowDown, FadeToLiveBlendsIntoTheInputBeforeEachBoundary)
{
    SlowDownRig rig;
    rig.states.smoothLength.setValue (0.2f);
    const auto shape = SlowDown::crossfadeFor (0.2f, 48000.0, 6000.0);
    ASSERT_EQ (shape.smoothing, SlowDown::Smoothing::fadeToLive);
    const int fade = shape.length;
    ASSERT_EQ (fade, 4115);

    const float gain = kernelDcGain();
    const auto signal = slowSine (20.0);
    rig.run (13 * blockSize, 120.0, 0.0, signal);

    const int boundary = 6000;
    // Three points inside the fade that ends at the 6,000-sample boundary.
    for (int g : { boundary - fade + 10, boundary - fade / 2, boundary - 40 })
    {
        const float g01 = (float) (g - (boundary - fade)) / (float) fade;
        // Cycle 0 starts at sample 0 in mode two, so the replay lies 0.5 * g behind.
        const float replay = gain * (float) std::sin (2.0 * pi * 20.0 * (g - 0.5 * g) / 48000.0);
        EXPECT_NEAR (rig.outLeft[(size_t) g], replay * (1.0f - g01) + signal (g) * g01, 3e-3f) << g;
    }
    // The last sample before the boundary is almost entirely live input.
    EXPECT_NEAR (rig.outLeft[boundary - 1], signal (boundary - 1), 2e-3f);
}

TEST (SlowDown, FadeFromPreviousContinuesTheOldCycleAfterABoundary)
{
    SlowDownRig rig;
    rig.states.smoothLength.setValue (0.643f);
    const int fade = 211;
    const float gain = kernelDcGain();
    const auto signal = slowSine (20.0);
    rig.run (13 * blockSize, 120.0, 0.0, signal);

    // Transport started on a boundary: the previous cycle lies before the
    // recording, so the first samples fade in from silence.
    EXPECT_EQ (rig.outLeft[0], 0.0f);
    const float newAt100 = gain * (float) std::sin (2.0 * pi * 20.0 * (100 - 50) / 48000.0);
    // At sample 100 the delay is 50 and the new replay has gain 100 / 211.
    EXPECT_NEAR (rig.outLeft[100], newAt100 * 100.0f / fade, 3e-3f);

    const int boundary = 6000;
    for (int g : { boundary + 60, boundary + fade / 2, boundary + fade - 1 })
    {
        const float g01 = (float) (g - boundary) / (float) fade;
        const double delay = 0.5 * (g - boundary);
        const float fresh = gain * (float) std::sin (2.0 * pi * 20.0 * (g - delay) / 48000.0);
        // The previous cycle started 6,000 samples earlier, so it lies 0.5 * 6000 = 3000 samples
        // further behind.
        const float previous = gain * (float) std::sin (2.0 * pi * 20.0 * (g - delay - 3000.0) / 48000.0);
        EXPECT_NEAR (rig.outLeft[(size_t) g], fresh * g01 + previous * (1.0f - g01), 3e-3f) << g;
    }
}

TEST (SlowDown, DelaysBeyondTheHistoryAreSilent)
{
    // An 8,192-slot ring: once the growing delay reaches past what it holds, reads must be silent,
    // which the test expects from sample 12,000 on.
    SlowDownRig rig (1 << 13);
    rig.states.loopLength.setValue (Defs::LfoLength::oneBar); // 96000-sample cycles
    rig.states.mode.setValue (Defs::Mode::four);
    rig.run (40 * blockSize, 120.0, 0.0, slowSine (50.0));
    EXPECT_NE (rig.outLeft[5000], 0.0f);
    for (int g = 12000; g < 40 * blockSize; ++g)
        ASSERT_EQ (rig.outLeft[(size_t) g], 0.0f) << g;
}

TEST (SlowDown, AFadePortAtConstantZeroPassesTheBandButKeepsRecording)
{
    SlowDownRig rig;
    // A constant-zero fade returns the input exactly, but the history still records every sample.
    rig.fade.setConstant (0.0f);
    const auto signal = slowSine (440.0);
    rig.run (4 * blockSize, 120.0, 0.3, signal);
    for (int g = 0; g < 4 * blockSize; ++g)
        ASSERT_EQ (rig.outLeft[(size_t) g], signal (g));
    EXPECT_EQ (rig.effect.getHistory().filled(), 4 * blockSize);

    SlowDownRig perSampleZero;
    // The same zero values on a per-sample port do not bypass the effect: at sample 700 the output
    // must differ from the input.
    perSampleZero.fade.perSample = true;
    std::fill (perSampleZero.fade.values[0], perSampleZero.fade.values[0] + blockSize, 0.0f);
    perSampleZero.run (2 * blockSize, 120.0, 0.3, signal);
    EXPECT_NE (perSampleZero.outLeft[700], signal (700));
}

TEST (SlowDown, StoppingOrResetStartsAFreshHistory)
{
    SlowDownRig rig;
    rig.run (4 * blockSize, 120.0, 0.0, slowSine (100.0));
    EXPECT_EQ (rig.effect.getHistory().filled(), 4 * blockSize);

    // reset clears the started state and the oscillator phase, so the next run records a fresh
    // history of exactly one block.
    rig.effect.reset();
    EXPECT_FALSE (rig.effect.isStarted());
    EXPECT_EQ (rig.effect.getOscillator().getPhase(), 0.0);
    rig.run (blockSize, 120.0, 3.0, slowSine (100.0));
    EXPECT_EQ (rig.effect.getHistory().filled(), blockSize);
    EXPECT_EQ (rig.effect.getHistory().writeIndex(), blockSize);
}

TEST (SlowDown, ExtremeTransportValuesStillFinishEveryBlock)
{
    SlowDownRig rig;
    struct Case
    {
        double tempo;
        double position;
    };
    // Huge, infinite, NaN and negative tempos and positions: every output sample must still be
    // finite.
    const Case cases[] = { { 1.0e12, 0.0 },
                           { std::numeric_limits<double>::infinity(), 1.0 },
                           { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN() },
                           { 1.0, 1.0e15 },
                           { -50.0, -3.0 } };
    for (const auto& c : cases)
    {
        rig.outLeft.clear();
        rig.run (2 * blockSize, c.tempo, c.position, slowSine (100.0));
        for (float x : rig.outLeft)
            ASSERT_TRUE (std::isfinite (x)) << c.tempo;
    }
    // After asking for a sample rate of 0, the next run must leave the rate reading 48,000.
    rig.context.audioMath.setSampleRate (0.0, 512);
    rig.run (blockSize, 120.0, 0.0, slowSine (100.0));
    EXPECT_EQ (rig.context.audioMath.getSampleRate(), 48000.0);
}

TEST (SlowDown, ExposesTheSmoothingText)
{
    // 0.5, the value for no smoothing, shows as "Off"; 1.0 shows the swell text with its length.
    EXPECT_EQ (SlowDown::smoothLengthToText (0.5f), "Off");
    EXPECT_EQ (SlowDown::smoothLengthToText (1.0f), "Swell\n500ms");
}
} // namespace
} // namespace lullspan::test::SlowDownTest
