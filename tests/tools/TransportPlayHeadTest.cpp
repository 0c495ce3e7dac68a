/*
 * Tests the transport play head that a renderer gives to a processor. It is built from tempo, time
 * signature, a start position in quarters and optional play and stop samples, moved forward with
 * advance, and read with getPosition. Hand-computed cases check positions while playing. Other
 * tests check that splitting an advance into blocks changes nothing, that playing begins and ends
 * at the chosen samples, and that a stopped transport holds its position.
 */
#include "host/core/TransportPlayHead.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <vector>

namespace lullspan::host::TransportPlayHeadTest
{
namespace
{
// samplesUntilTransportChange returns this when no start or stop lies ahead.
constexpr auto noChange = std::numeric_limits<juce::int64>::max();

juce::AudioPlayHead::PositionInfo positionOf(const TransportPlayHead& head)
{
    const auto position = head.getPosition();
    EXPECT_TRUE(position.hasValue());
    // EXPECT marks a missing position as a failure, and the empty fallback lets the test go on
    // without dereferencing it.
    return position.hasValue() ? *position : juce::AudioPlayHead::PositionInfo{};
}

void advanceInBlocks(TransportPlayHead& head, juce::int64 total, const std::vector<int>& pattern)
{
    size_t i = 0;
    while (total > 0)
    {
        // The pattern repeats, and the last block is cut to whatever remains.
        const auto n = (int) std::min<juce::int64>(pattern[i++ % pattern.size()], total);
        head.advance(n);
        total -= n;
    }
}

// Positions worked out by hand for a playing transport.
struct PositionCase
{
    const char* name;
    double bpm;
    int num, den;
    double rate;
    double startPpq;
    juce::int64 played;
    double ppq;
    double barStart;
    juce::int64 bar;
};

// Samples per quarter are rate × 60 / bpm. Bar length in quarters is numerator × 4 / denominator.
const PositionCase positionCases[] = {
    // 120 bpm at 48 kHz: 24000 samples per quarter, 4 quarters per bar.
    { "start", 120, 4, 4, 48000, 0.0, 0, 0.0, 0.0, 0 },
    { "one quarter", 120, 4, 4, 48000, 0.0, 24000, 1.0, 0.0, 0 },
    { "sample before bar 1", 120, 4, 4, 48000, 0.0, 95999, 95999.0 / 24000.0, 0.0, 0 },
    { "bar 1", 120, 4, 4, 48000, 0.0, 96000, 4.0, 4.0, 1 },
    // 7/8: bars of 3.5 quarters. 90 bpm at 44100 Hz: 29400 samples per quarter.
    { "7/8 third bar", 90, 7, 8, 44100, 0.0, 29400 * 8, 8.0, 7.0, 2 },
    // 6/8 starting mid-bar at quarter 4.5: bars of 3 quarters.
    { "6/8 from 4.5", 120, 6, 8, 48000, 4.5, 36000, 6.0, 6.0, 2 },
    // A count-in from quarter -2 is in bar -1 until it reaches 0.
    { "count-in", 120, 4, 4, 48000, -2.0, 24000, -1.0, -4.0, -1 },
    { "count-in ends", 120, 4, 4, 48000, -2.0, 48000, 0.0, 0.0, 0 },
};

class PlayingPosition : public ::testing::TestWithParam<PositionCase>
{
};

TEST_P(PlayingPosition, MatchesHandComputedValues)
{
    const auto& c = GetParam();
    TransportSettings settings;
    settings.bpm = c.bpm;
    settings.timeSigNumerator = c.num;
    settings.timeSigDenominator = c.den;
    settings.startPpq = c.startPpq;
    TransportPlayHead head(settings, c.rate);
    head.advance((int) c.played);

    const auto p = positionOf(head);
    EXPECT_TRUE(p.getIsPlaying());
    EXPECT_DOUBLE_EQ(*p.getPpqPosition(), c.ppq);
    EXPECT_DOUBLE_EQ(*p.getPpqPositionOfLastBarStart(), c.barStart);
    EXPECT_EQ(*p.getBarCount(), c.bar);
    EXPECT_DOUBLE_EQ(*p.getBpm(), c.bpm);
    EXPECT_EQ(p.getTimeSignature()->numerator, c.num);
    EXPECT_EQ(p.getTimeSignature()->denominator, c.den);

    // Time in samples counts from quarter 0: the start position is turned into samples, rounded,
    // and the played samples are added. For the 6/8 case this is 4.5 × 24000 = 108000 plus 36000.
    const auto startSample = std::llround(c.startPpq * c.rate * 60.0 / c.bpm);
    EXPECT_EQ(*p.getTimeInSamples(), startSample + c.played);
    EXPECT_DOUBLE_EQ(*p.getTimeInSeconds(), (double) (startSample + c.played) / c.rate);
}

INSTANTIATE_TEST_SUITE_P(TransportPlayHead, PlayingPosition, ::testing::ValuesIn(positionCases),
                         [](const auto& paramInfo) {
                             std::string name = paramInfo.param.name;
                             for (auto& ch : name)
                                 if (!std::isalnum((unsigned char) ch))
                                     ch = '_';
                             return name;
                         });

TEST(TransportPlayHead, OddBlockSizesLandOnTheSamePositionAsOneBigStep)
{
    TransportSettings settings;
    settings.bpm = 133.7;
    settings.timeSigNumerator = 5;
    settings.timeSigDenominator = 4;
    settings.startPpq = 1.25;
    const double rate = 44100.0;
    // An odd tempo and a total that does not fit the pattern evenly make per-step rounding
    // visible. Exact equality requires the position to depend only on the total samples advanced.
    const juce::int64 total = 1'000'003;

    TransportPlayHead stepped(settings, rate);
    advanceInBlocks(stepped, total, { 1, 17, 511, 512, 513, 4096, 3 });
    TransportPlayHead direct(settings, rate);
    direct.advance((int) total);

    const auto a = positionOf(stepped);
    const auto b = positionOf(direct);
    EXPECT_EQ(stepped.getRenderSample(), total);
    EXPECT_EQ(*a.getTimeInSamples(), *b.getTimeInSamples());
    EXPECT_EQ(*a.getPpqPosition(), *b.getPpqPosition());
    EXPECT_EQ(*a.getPpqPositionOfLastBarStart(), *b.getPpqPositionOfLastBarStart());
    EXPECT_NEAR(*a.getPpqPosition(), 1.25 + total * 133.7 / (60.0 * rate), 1e-9);
}

TEST(TransportPlayHead, StartsAndStopsAtTheChosenSamples)
{
    TransportSettings settings;
    settings.startPpq = 8.0;
    settings.playAtSample = 1000;
    settings.stopAtSample = 25000;
    TransportPlayHead head(settings, 48000.0);

    // Before the start: stopped at the start position.
    EXPECT_FALSE(positionOf(head).getIsPlaying());
    // The count is to the next play or stop sample, here play at 1000.
    EXPECT_EQ(head.samplesUntilTransportChange(), 1000);
    head.advance(999);
    EXPECT_FALSE(positionOf(head).getIsPlaying());
    EXPECT_DOUBLE_EQ(*positionOf(head).getPpqPosition(), 8.0);
    EXPECT_EQ(head.samplesUntilTransportChange(), 1);

    // Playing from the start position, then moving with the played samples.
    head.advance(1);
    EXPECT_TRUE(positionOf(head).getIsPlaying());
    EXPECT_DOUBLE_EQ(*positionOf(head).getPpqPosition(), 8.0);
    // Playing began at 1000 and stops at 25000, 24000 samples away.
    EXPECT_EQ(head.samplesUntilTransportChange(), 24000);
    head.advance(23999);
    EXPECT_TRUE(positionOf(head).getIsPlaying());
    EXPECT_EQ(head.samplesUntilTransportChange(), 1);

    // Stopped: the position stays where the transport stopped.
    head.advance(1);
    EXPECT_FALSE(positionOf(head).getIsPlaying());
    // 24000 played samples are one quarter at 120 bpm, so the position stops at 8 + 1 = 9.
    EXPECT_DOUBLE_EQ(*positionOf(head).getPpqPosition(), 9.0);
    EXPECT_EQ(head.samplesUntilTransportChange(), noChange);
    head.advance(50000);
    EXPECT_DOUBLE_EQ(*positionOf(head).getPpqPosition(), 9.0);
    // Time in samples is the start position's 8 × 24000 plus the 24000 played. Samples advanced
    // while stopped are not counted.
    EXPECT_EQ(*positionOf(head).getTimeInSamples(), 8 * 24000 + 24000);
}

TEST(TransportPlayHead, AStepAcrossStartAndStopCountsOnlyThePlayedSamples)
{
    TransportSettings settings;
    settings.playAtSample = 100;
    settings.stopAtSample = 24100;
    TransportPlayHead head(settings, 48000.0);
    // One step spans both play at 100 and stop at 24100, yet only the 24000 samples between them
    // move the position. getRenderSample still counts all 30000.
    head.advance(30000);
    EXPECT_FALSE(positionOf(head).getIsPlaying());
    EXPECT_DOUBLE_EQ(*positionOf(head).getPpqPosition(), 1.0);
    EXPECT_EQ(head.getRenderSample(), 30000);
}

TEST(TransportPlayHead, AlwaysStoppedNeverMovesNorChanges)
{
    TransportSettings settings;
    settings.startPpq = 3.0;
    settings.alwaysStopped = true;
    TransportPlayHead head(settings, 48000.0);
    EXPECT_EQ(head.samplesUntilTransportChange(), noChange);
    head.advance(100000);
    const auto p = positionOf(head);
    EXPECT_FALSE(p.getIsPlaying());
    EXPECT_DOUBLE_EQ(*p.getPpqPosition(), 3.0);
    // The stopped position of 3 quarters is 3 × 24000 = 72000 samples.
    EXPECT_EQ(*p.getTimeInSamples(), 72000);
}
} // namespace
} // namespace lullspan::host::TransportPlayHeadTest
