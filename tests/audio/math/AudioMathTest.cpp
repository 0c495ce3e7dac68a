/*
 * Tests `AudioMath`. It holds the sample rate, block size, tempo, transport and a ring of
 * predicted quarter-note positions. `setSampleRate` guards the rate, resizes the ring from the
 * block size and tells listeners only when the rate changes. The setters reject bad tempos and
 * positions. `updatePositionHistory` writes a prediction that spans two block lengths from the
 * current position. `advance` moves the position, time and read index, and `getHistoryPosition`
 * reads back from the read index by a delay.
 */
#include "audio/math/AudioMath.h"
#include "core/services/ServiceProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace lullspan::test::AudioMathTest
{
namespace
{
// Records every rate it is told about, so the tests can count notifications and see the last rate.
struct RecordingListener : SamplerateFollower
{
    void sampleRateChanged (double sampleRate) override { rates.push_back (sampleRate); }
    std::vector<double> rates;
};

TEST (AudioMath, StartsAt44100WithAHistoryOf16384)
{
    ServiceProvider provider;
    AudioMath audioMath (provider);
    EXPECT_EQ (audioMath.getSampleRate(), 44100.0);
    EXPECT_EQ (audioMath.getSampleRateFloat(), 44100.0f);
    EXPECT_DOUBLE_EQ (audioMath.getInverseSampleRate(), 1.0 / 44100.0);
    EXPECT_EQ (audioMath.getBlockSize(), 4096);
    // The history starts at 16384 entries for the default block of 4096.
    EXPECT_EQ (audioMath.getHistorySize(), 16384);
    EXPECT_EQ (audioMath.getTempo(), 120.0);
    EXPECT_FALSE (audioMath.isPlaying());
}

TEST (AudioMath, SampleRateChangesResizeTheHistoryAndNotifyOnlyForNewRates)
{
    ServiceProvider provider;
    AudioMath audioMath (provider);
    RecordingListener listener;
    audioMath.addListener (&listener);

    struct Step
    {
        double rate;
        int block;
        int historySize;
        std::size_t notifications;
    };
    // Each step gives rate, block, expected history size and total notifications. A repeated rate
    // and block changes nothing. A new block alone resizes without notifying. Zero, negative and
    // not-a-number rates are rejected, yet the infinite-rate step still applies its block of 512
    // and shrinks the ring back to 16384.
    const Step steps[] = {
        { 48000.0, 512, 16384, 1 },   // new rate
        { 48000.0, 512, 16384, 1 },   // same values: nothing happens
        { 48000.0, 8192, 32768, 1 },  // block size only: resized, nobody told
        { 96000.0, 8192, 32768, 2 },
        { 0.0, 8192, 32768, 2 },      // not a usable rate: the old one stays
        { -44100.0, 8192, 32768, 2 },
        { std::numeric_limits<double>::quiet_NaN(), 8192, 32768, 2 },
        { std::numeric_limits<double>::infinity(), 512, 16384, 2 },
    };
    for (const auto& step : steps)
    {
        audioMath.setSampleRate (step.rate, step.block);
        EXPECT_EQ (audioMath.getHistorySize(), step.historySize) << step.rate << " / " << step.block;
        EXPECT_EQ (listener.rates.size(), step.notifications) << step.rate << " / " << step.block;
    }
    // After all the rejected rates, the last accepted rate of 96000 remains and was the last one
    // announced.
    EXPECT_EQ (audioMath.getSampleRate(), 96000.0);
    EXPECT_EQ (listener.rates.back(), 96000.0);
}

TEST (AudioMath, SameValuesLeaveTheHistoryUntouched)
{
    ServiceProvider provider;
    AudioMath audioMath (provider);
    audioMath.setSampleRate (48000.0, 512);
    audioMath.setPlaying (true);
    audioMath.setQuarterNotePosition (3.0);
    audioMath.updatePositionHistory (512, true);
    // Repeating the same rate and block must not clear the history, so the entry written at 3.0
    // survives.
    audioMath.setSampleRate (48000.0, 512);
    EXPECT_EQ (audioMath.getHistoryPosition (0), 3.0);
}

TEST (AudioMath, GuardsTheTempoAndPositionFromTheHost)
{
    ServiceProvider provider;
    AudioMath audioMath (provider);
    struct Case
    {
        double given;
        double stored;
    };
    // Tempos below 1 are held to 1, while not-a-number and infinity fall back to 120 instead of
    // keeping the previous tempo.
    const Case cases[] = { { 140.0, 140.0 },
                           { 0.25, 1.0 },
                           { -30.0, 1.0 },
                           { std::numeric_limits<double>::quiet_NaN(), 120.0 },
                           { std::numeric_limits<double>::infinity(), 120.0 } };
    for (const auto& c : cases)
    {
        audioMath.setTempo (c.given);
        EXPECT_EQ (audioMath.getTempo(), c.stored) << c.given;
    }

    audioMath.setQuarterNotePosition (7.5);
    audioMath.setQuarterNotePosition (std::numeric_limits<double>::quiet_NaN());
    audioMath.setQuarterNotePosition (-std::numeric_limits<double>::infinity());
    // Non-finite positions are ignored and the last good position, 7.5, stays.
    EXPECT_EQ (audioMath.getQuarterNotePosition(), 7.5);
}

TEST (AudioMath, AdvanceMovesPositionTimeAndReadIndex)
{
    ServiceProvider provider;
    AudioMath audioMath (provider);
    audioMath.setSampleRate (48000.0, 512);
    audioMath.setTempo (120.0);
    audioMath.advance (512);
    // At 120 bpm there are 2 quarter notes per second, so 512/48000 s ≈ 0.010667 s moves the
    // position by about 0.021333.
    EXPECT_NEAR (audioMath.getQuarterNotePosition(), 512.0 / 48000.0 * 2.0, 1e-12);
    EXPECT_NEAR (audioMath.getQuarterNotePosition(), 0.0213333, 1e-6);
    EXPECT_NEAR (audioMath.getTimeInSeconds(), 512.0 / 48000.0, 1e-12);
    EXPECT_EQ (audioMath.getHistoryReadIndex(), 512);

    // A negative advance moves position and read index back by the same amount.
    audioMath.advance (-512);
    EXPECT_NEAR (audioMath.getQuarterNotePosition(), 0.0, 1e-12);
    EXPECT_EQ (audioMath.getHistoryReadIndex(), 0);
}

TEST (AudioMath, HistoryPredictsEverySampleOfTheBlockAndTheNext)
{
    ServiceProvider provider;
    AudioMath audioMath (provider);
    audioMath.setSampleRate (48000.0, 512);
    audioMath.setTempo (120.0);
    const double perSample = 2.0 / 48000.0;

    audioMath.setPlaying (true);
    audioMath.setQuarterNotePosition (8.0);
    // A block of 1024 writes 2048 predicted entries from index 0, each one 2/48000 quarter notes
    // past the last. The write index moves by only 1024, the block length.
    audioMath.updatePositionHistory (1024, true);
    EXPECT_EQ (audioMath.getHistoryReadIndex(), 0);
    EXPECT_EQ (audioMath.getHistoryWriteIndex(), 1024);
    EXPECT_EQ (audioMath.getHistoryEntry (0), 8.0);
    EXPECT_NEAR (audioMath.getHistoryEntry (2047), 8.0 + 2047 * perSample, 1e-12);

    // Sub-blocks read their own start and look back with a delay.
    audioMath.advance (512);
    // `getHistoryPosition (d)` reads the entry d samples before the read index. After advancing
    // 512, delay 0 gives entry 512 and delay 100 gives entry 412.
    EXPECT_NEAR (audioMath.getHistoryPosition (0), 8.0 + 512 * perSample, 1e-12);
    EXPECT_NEAR (audioMath.getHistoryPosition (100), 8.0 + 412 * perSample, 1e-12);

    // The next block starts where the last one's prediction was written.
    audioMath.advance (512);
    // The next block starts reading at the previous write index, 1024. Its first entry matches the
    // current position, and one sample back reads entry 1023 from the earlier prediction.
    audioMath.updatePositionHistory (512, false);
    EXPECT_EQ (audioMath.getHistoryReadIndex(), 1024);
    EXPECT_NEAR (audioMath.getHistoryPosition (0), audioMath.getQuarterNotePosition(), 1e-12);
    EXPECT_NEAR (audioMath.getHistoryPosition (1), 8.0 + 1023 * perSample, 1e-12);
}

// Every entry written is the position plus its share of the span at this
// tempo, exactly, whatever lengths came before (the shares are kept per
// length), also where the span crosses the end of the ring.
TEST (AudioMath, EveryBlockLengthWritesItsOwnPrediction)
{
    ServiceProvider provider;
    AudioMath audioMath (provider);
    audioMath.setSampleRate (44100.0, 512);
    audioMath.setPlaying (true);

    // The lengths include 10000 and 8191, which grow the ring, and enough samples overall over
    // three rounds to wrap writes past its end.
    const int lengths[] = { 512, 512, 17, 1, 513, 4096, 333, 333, 2, 4096, 4096, 1000, 512, 10000, 512, 7, 7, 8191 };
    double position = 3.25;
    double tempo = 97.0;
    bool crossedTheEnd = false;
    int block = 0;
    for (int round = 0; round < 3; ++round)
        for (int n : lengths)
        {
            tempo += 7.5;
            audioMath.setTempo (tempo);
            audioMath.setQuarterNotePosition (position);
            const int start = audioMath.getHistoryWriteIndex();
            const int sizeBefore = audioMath.getHistorySize();
            audioMath.updatePositionHistory (n, block++ == 0);
            const int size = audioMath.getHistorySize();
            // The first block and a grown ring start writing at 0.
            const int from = block == 1 || size != sizeBefore ? 0 : start;
            const double span = 2.0 * n;
            // Quarter notes per sample at 44.1 kHz. For example, the first tempo of 104.5 gives
            // 104.5/60/44100 ≈ 3.95e-5.
            const double perSample = (tempo / 60.0) * (1.0 / 44100.0);
            crossedTheEnd = crossedTheEnd || from + 2 * n > size;
            for (int j = 0; j < 2 * n; ++j)
            {
                // The expected value is built in the same order of operations as the share of the
                // span, so exact equality can be required.
                const double expected = position + ((double) j / span) * (span * perSample);
                ASSERT_EQ (audioMath.getHistoryEntry (from + j), expected) << "length " << n << ", entry " << j;
            }
            // The test's own position follows the same per-block step that `advance` takes.
            position += n * perSample;
            audioMath.advance (n);
        }
    // Confirms that at least one prediction wrapped past the end of the ring, so the wrap path was
    // exercised.
    EXPECT_TRUE (crossedTheEnd);
}

TEST (AudioMath, ABlockLongerThanHalfTheRingGrowsIt)
{
    ServiceProvider provider;
    AudioMath audioMath (provider);
    audioMath.setSampleRate (48000.0, 512);
    // 10000 is more than half of 16384, so the ring grows to 32768 and reading starts again at 0.
    audioMath.updatePositionHistory (10000, false);
    EXPECT_EQ (audioMath.getHistorySize(), 32768);
    EXPECT_EQ (audioMath.getHistoryReadIndex(), 0);
}

TEST (AudioMath, ResetTransportZeroesPositionsAndHistoryStart)
{
    ServiceProvider provider;
    AudioMath audioMath (provider);
    audioMath.setQuarterNotePosition (5.0);
    audioMath.setTimeInSeconds (2.0);
    audioMath.setPositionJump (1.0);
    audioMath.updatePositionHistory (512, true);
    // `resetTransport` clears position, time, jump and both history indices; reading at delay 0
    // then gives 0.
    audioMath.resetTransport();
    EXPECT_EQ (audioMath.getQuarterNotePosition(), 0.0);
    EXPECT_EQ (audioMath.getTimeInSeconds(), 0.0);
    EXPECT_EQ (audioMath.getPositionJump(), 0.0);
    EXPECT_EQ (audioMath.getHistoryReadIndex(), 0);
    EXPECT_EQ (audioMath.getHistoryWriteIndex(), 0);
    EXPECT_EQ (audioMath.getHistoryPosition (0), 0.0);
}

TEST (AudioMath, ListenersLeaveTheBroadcastWhenDestroyed)
{
    ServiceProvider provider;
    AudioMath audioMath (provider);
    {
        RecordingListener listener;
        audioMath.addListener (&listener);
        EXPECT_EQ (audioMath.getListenerCount(), 1);
    }
    // A destroyed listener is removed from the broadcast without being removed by hand.
    EXPECT_EQ (audioMath.getListenerCount(), 0);
    // The rate change must succeed with no listener left and must not reach the destroyed one.
    audioMath.setSampleRate (88200.0, 512); // nobody left to tell
    EXPECT_EQ (audioMath.getSampleRate(), 88200.0);
}
} // namespace
} // namespace lullspan::test::AudioMathTest
