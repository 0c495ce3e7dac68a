/*
 * Tests HostInfo's host-dependent switches and tempo scaling, and MasterVolume. It also tests the
 * TransportTracker, which moves the host's play-head info into AudioMath: tempo, playing flag,
 * quarter-note position, jumps and the per-sample position history. The fixture's tracker writes
 * into the AudioMath of a 48 kHz, 512-sample context, so tests read results back through math.
 * Tests call math.advance between blocks, as the processor would.
 */
#include "audio/math/AudioMath.h"
#include "audio/processor/HostInfo.h"
#include "audio/processor/MasterVolume.h"
#include "audio/processor/TransportTracker.h"
#include "support/AllocationCounter.h"
#include "../support/AudioTestContext.h"

#include <gtest/gtest.h>

#include <limits>

namespace lullspan::HostTransportTest
{
namespace
{
// Builds a play-head position whose seconds agree with its ppq at the given tempo, so a test
// varies only the field it means.
juce::AudioPlayHead::PositionInfo playingAt (double ppq, double bpm = 120.0, bool playing = true)
{
    juce::AudioPlayHead::PositionInfo p;
    p.setIsPlaying (playing);
    p.setBpm (bpm);
    p.setPpqPosition (ppq);
    p.setTimeInSeconds (ppq * 60.0 / bpm);
    return p;
}

TEST (HostInfo, SwitchesFollowTheHost)
{
    // The flag and the executable path together decide the switches; with the flag set, even an
    // unrelated path turns on re-reading the layout.
    EXPECT_EQ (HostInfo::switchesFor (true, "/opt/FL/FL64.exe").tempoScaling, 1);
    EXPECT_TRUE (HostInfo::switchesFor (true, "/x").reReadLayoutOnChange);
    EXPECT_EQ (HostInfo::switchesFor (false, "/Applications/Maschine 2.app").tempoScaling, 0);
    EXPECT_TRUE (HostInfo::switchesFor (false, "/Applications/MASCHINE 2.app").reReadLayoutOnChange);
    EXPECT_FALSE (HostInfo::switchesFor (false, "/usr/bin/ardour").reReadLayoutOnChange);
}

TEST (HostInfo, TempoScalingWorksInEveryTimeSignature)
{
    // With scaling on, tempo is multiplied by denominator / 4, so 140 in x/8 gives 280 and in x/1
    // gives 35. The result is held at 1 at least, so 0.2 in x/4 gives 1. With scaling off, only
    // that floor applies.
    const HostInfo fl ({ 1, true });
    const HostInfo other ({ 0, false });
    struct Case
    {
        double tempo;
        int denominator;
        double scaled;
    };
    for (const auto& c : { Case { 140, 8, 280 }, Case { 140, 4, 140 }, Case { 140, 2, 70 }, Case { 140, 1, 35 },
                           Case { 2, 2, 1 }, Case { 0.2, 4, 1 } })
    {
        EXPECT_DOUBLE_EQ (fl.scaleTempo (c.tempo, c.denominator), c.scaled) << c.tempo << " in x/" << c.denominator;
        EXPECT_DOUBLE_EQ (other.scaleTempo (c.tempo, c.denominator), std::max (1.0, c.tempo));
    }
}

struct TransportFixture : ::testing::Test
{
    test::AudioTestContext context { 48000.0, 512 };
    HostInfo host { HostInfo::Switches {} };
    TransportTracker tracker { context.audioMath, host };
    AudioMath& math = context.audioMath;
};

TEST_F (TransportFixture, MissingPlayHeadAndMissingFields)
{
    // Without a play head nothing is reported and the defaults stay: tempo 1, stopped. An empty
    // position falls back to 120, and a NaN position or infinite tempo is not taken.
    EXPECT_EQ (tracker.update (std::nullopt, 512), TransportTracker::Change::none);
    EXPECT_DOUBLE_EQ (math.getTempo(), 1.0);
    EXPECT_FALSE (math.isPlaying());

    juce::AudioPlayHead::PositionInfo empty;
    tracker.update (empty, 512);
    EXPECT_DOUBLE_EQ (math.getTempo(), 120.0);

    auto nan = playingAt (std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity());
    tracker.update (nan, 512);
    EXPECT_TRUE (std::isfinite (math.getQuarterNotePosition()));
    EXPECT_DOUBLE_EQ (math.getTempo(), 120.0);
}

TEST_F (TransportFixture, StartAndStopAreReportedOnce)
{
    // The first update is stopped, like the initial state, so it reports none; each change is
    // reported only on the update where it happens.
    EXPECT_EQ (tracker.update (playingAt (0.0, 120.0, false), 512), TransportTracker::Change::none);
    EXPECT_EQ (tracker.update (playingAt (0.0), 512), TransportTracker::Change::started);
    EXPECT_EQ (tracker.update (playingAt (0.0213), 512), TransportTracker::Change::none);
    EXPECT_EQ (tracker.update (playingAt (0.0426, 120.0, false), 512), TransportTracker::Change::stopped);
    EXPECT_EQ (tracker.update (playingAt (0.0426, 120.0, false), 512), TransportTracker::Change::none);
}

TEST_F (TransportFixture, PositionIsTakenOnlyOnJumpsAndExactMatches)
{
    // The first playing update takes the host position outright and reports the whole move from 0
    // as a jump.
    tracker.update (playingAt (4.0), 512);
    EXPECT_DOUBLE_EQ (math.getQuarterNotePosition(), 4.0);
    EXPECT_DOUBLE_EQ (math.getPositionJump(), 4.0);

    struct Case
    {
        double offset; // host position minus the extrapolated one
        bool taken;
        double jump;
    };
    // An offset of 0.0005 quarter notes is kept as extrapolation with no jump. Offsets of 0.002
    // and −0.5 are taken as jumps, and an exact match is taken with a zero jump.
    for (const auto& c : { Case { 0.0005, false, 0.0 }, Case { 0.002, true, 0.002 }, Case { -0.5, true, -0.5 },
                           Case { 0.0, true, 0.0 } })
    {
        const double extrapolated = math.getQuarterNotePosition();
        tracker.update (playingAt (extrapolated + c.offset), 512);
        EXPECT_DOUBLE_EQ (math.getQuarterNotePosition(), c.taken ? extrapolated + c.offset : extrapolated) << c.offset;
        EXPECT_NEAR (math.getPositionJump(), c.jump, 1e-12) << c.offset;
        math.advance (512);
    }
}

TEST_F (TransportFixture, StoppedTransportKeepsExtrapolating)
{
    // While stopped the host's position of 8 is not taken, yet advance still moves the position by
    // 512 / 48000 s at 2 quarter notes per second.
    tracker.update (playingAt (8.0, 120.0, false), 512);
    EXPECT_DOUBLE_EQ (math.getQuarterNotePosition(), 0.0);
    math.advance (512);
    // 512 samples at 120 quarter notes per minute and 48 kHz.
    EXPECT_NEAR (math.getQuarterNotePosition(), 512.0 / 48000.0 * 2.0, 1e-12);
}

TEST_F (TransportFixture, PlaybackStartPredictsTheBlockFromIndexZero)
{
    // Samples advanced before the start do not shift the history. It restarts at index 0 holding
    // 2.0, and each entry lies 2 / 48000 quarter notes after the last.
    math.advance (700);
    tracker.update (playingAt (2.0), 512);
    EXPECT_EQ (math.getHistoryReadIndex(), 0);
    EXPECT_DOUBLE_EQ (math.getHistoryEntry (0), 2.0);
    EXPECT_NEAR (math.getHistoryEntry (511), 2.0 + 511.0 * 2.0 / 48000.0, 1e-12);
}

TEST_F (TransportFixture, LongerBlocksThanPreparedArePredictedInChunksWithoutAllocating)
{
    // The chunk must be a multiple of the block size, and two chunks must fit in the history, so
    // each refill stays inside the existing history.
    const int chunk = tracker.getHistoryChunk();
    ASSERT_GE (chunk, 4096);
    ASSERT_LE (2 * chunk, math.getHistorySize());
    ASSERT_EQ (chunk % 512, 0);
    tracker.update (playingAt (0.0), 512);
    math.advance (512);
    const int size = math.getHistorySize();

    test::AllocationCounter counter;
    // A block of five chunks plus 100 samples. At each chunk boundary, continueBlock predicts the
    // next part from the count left. Position 0 and the position 100 samples back must stay on the
    // straight line that continues from the first 512 samples. No allocation may happen and the
    // history size must not change.
    const int block = 5 * chunk + 100;
    tracker.update (playingAt (math.getQuarterNotePosition()), block);
    for (int offset = 0; offset < block; offset += 512)
    {
        if (offset > 0 && offset % chunk == 0)
            tracker.continueBlock (block - offset);
        const double expected = 512.0 * 2.0 / 48000.0 + (double) offset * 2.0 / 48000.0;
        ASSERT_NEAR (math.getHistoryPosition (0), expected, 1e-9) << offset;
        ASSERT_NEAR (math.getHistoryPosition (100), expected - 100.0 * 2.0 / 48000.0, 1e-9) << offset;
        math.advance (std::min (512, block - offset));
    }
    EXPECT_EQ (counter.count(), 0u);
    EXPECT_EQ (math.getHistorySize(), size);
}

TEST (MasterVolume, AppliesTheStatesVolume)
{
    test::AudioTestContext context;
    FloatState volume { 1.0f };
    MasterVolume master (context.provider, volume);
    juce::AudioBuffer<float> buffer (2, 64);
    auto fill = [&buffer]
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                buffer.setSample (ch, i, 0.001f * (float) (i + 1) * (ch == 0 ? 1.0f : -1.0f));
    };
    struct Case
    {
        float volume;
        float gain;
    };
    // The gain equals the normalised volume exactly at each point, and an empty buffer must be
    // accepted.
    for (const auto& c : { Case { 1.0f, 1.0f }, Case { 0.0f, 0.0f }, Case { 0.5f, 0.5f }, Case { 0.25f, 0.25f } })
    {
        fill();
        volume.setNormalised (c.volume, {});
        master.apply (buffer);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), 0.001f * (float) (i + 1) * (ch == 0 ? 1.0f : -1.0f) * c.gain)
                    << c.volume;
    }
    juce::AudioBuffer<float> empty;
    master.apply (empty);
}
} // namespace
} // namespace lullspan::HostTransportTest
