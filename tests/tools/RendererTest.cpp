/*
 * Tests the offline renderer, which runs a ProbeProcessor over an input buffer in a repeating
 * pattern of block sizes and hands back the processed output. The probe's logs show how the
 * processor was prepared, which block sizes it saw and the play-head position each block received.
 * They also show that transport start and stop points split blocks. Settings or layouts the
 * renderer cannot play must fail before the processor is prepared. Inputs are seeded noise, so
 * every run is repeatable.
 */
#include "ProbeProcessor.h"
#include "host/core/Renderer.h"
#include "host/core/SignalGenerator.h"

#include <gtest/gtest.h>

#include <numeric>

namespace lullspan::host::RendererTest
{
namespace
{
using testing::ProbeProcessor;

// The fixed seed of 9 makes every call return the same samples.
juce::AudioBuffer<float> noise(int channels, int samples)
{
    return generateSignal({ SignalSpec::Kind::noise, 9.0 }, channels, samples, 48000.0);
}

std::vector<int> blockSizesSeen(const ProbeProcessor& probe)
{
    std::vector<int> sizes;
    for (const auto& block : probe.blocks)
        sizes.push_back(block.numSamples);
    return sizes;
}

TEST(Renderer, ReturnsTheProcessedOutputNotTheInput)
{
    ProbeProcessor probe;
    *probe.gain = 0.25f;
    const auto input = noise(2, 3000);
    juce::AudioBuffer<float> output;
    ASSERT_TRUE(render(probe, input, {}, output).wasOk());

    ASSERT_EQ(output.getNumChannels(), 2);
    ASSERT_EQ(output.getNumSamples(), 3000);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(output.getSample(ch, i), input.getSample(ch, i) * 0.25f) << ch << ", " << i;
}

TEST(Renderer, PreparesWithTheLargestBlockAndReleasesAfterwards)
{
    ProbeProcessor probe;
    RenderSettings settings;
    settings.sampleRate = 44100.0;
    settings.blockSizes = { 17, 4096, 511 };
    juce::AudioBuffer<float> output;
    // The pattern 17, 4096, 511 sums to 4624. Two full rounds cover 9248 of the 10000 samples, a
    // 17 follows, and the last block takes the remaining 735.
    ASSERT_TRUE(render(probe, noise(1, 10000), settings, output).wasOk());

    EXPECT_EQ(probe.calls, (std::vector<std::string>{ "prepare", "release" }));
    EXPECT_EQ(probe.preparedRate, 44100.0);
    // The processor is prepared with the largest size in the pattern, not the first.
    EXPECT_EQ(probe.preparedBlockSize, 4096);
    EXPECT_EQ(probe.getSampleRate(), 44100.0);
    // The bus layout follows the one-channel input, and the play head is detached once rendering
    // ends.
    EXPECT_EQ(probe.getMainBusNumInputChannels(), 1);
    EXPECT_EQ(probe.getMainBusNumOutputChannels(), 1);
    EXPECT_EQ(probe.getPlayHead(), nullptr);
    EXPECT_EQ(blockSizesSeen(probe), (std::vector<int>{ 17, 4096, 511, 17, 4096, 511, 17, 735 }));
}

TEST(Renderer, EndsBlocksWhereTheTransportStartsAndStops)
{
    ProbeProcessor probe;
    RenderSettings settings;
    settings.blockSizes = { 500, 300 };
    settings.transport.startPpq = 2.0;
    settings.transport.playAtSample = 600;
    settings.transport.stopAtSample = 1000;
    juce::AudioBuffer<float> output;
    ASSERT_TRUE(render(probe, noise(2, 1200), settings, output).wasOk());

    // Play at 600 cuts the second block from 300 to 100, and stop at 1000 cuts the next 500 to
    // 400. The pattern still moves on after each cut block, so the last block takes the remaining
    // 200 from a 300.
    ASSERT_EQ(blockSizesSeen(probe), (std::vector<int>{ 500, 100, 400, 200 }));
    const bool playing[] = { false, false, true, false };
    // Under the default settings a quarter is 24000 samples. Only the fourth block starts after
    // samples were played, 400 of them, so its ppq is 2 + 400/24000.
    const double ppq[] = { 2.0, 2.0, 2.0, 2.0 + 400.0 / 24000.0 };
    for (size_t i = 0; i < probe.blocks.size(); ++i)
    {
        SCOPED_TRACE("block " + std::to_string(i));
        const auto& block = probe.blocks[i];
        ASSERT_TRUE(block.hasPosition);
        EXPECT_EQ(block.position.getIsPlaying(), playing[i]);
        EXPECT_DOUBLE_EQ(*block.position.getPpqPosition(), ppq[i]);
    }
}

TEST(Renderer, EachBlockSeesThePositionOfItsFirstSample)
{
    ProbeProcessor probe;
    RenderSettings settings;
    settings.blockSizes = { 1, 17, 511, 512, 513, 4096 };
    settings.transport.bpm = 150.0;
    juce::AudioBuffer<float> output;
    ASSERT_TRUE(render(probe, noise(2, 20000), settings, output).wasOk());

    juce::int64 start = 0;
    for (const auto& block : probe.blocks)
    {
        ASSERT_TRUE(block.hasPosition);
        EXPECT_TRUE(block.position.getIsPlaying());
        EXPECT_EQ(*block.position.getTimeInSamples(), start);
        // At 150 bpm and 48 kHz, ppq is samples × 2.5 / 48000. For example, the third block starts
        // at sample 18, giving 0.0009375.
        EXPECT_NEAR(*block.position.getPpqPosition(), (double) start * 150.0 / 60.0 / 48000.0, 1e-12);
        start += block.numSamples;
    }
    // The blocks together cover exactly the 20000 input samples.
    EXPECT_EQ(start, 20000);
}

TEST(Renderer, RejectsLayoutsAndSettingsItCannotPlay)
{
    struct Case
    {
        const char* name;
        bool probeAcceptsMono;
        int channels;
        RenderSettings settings;
        const char* messagePart;
    };
    // Each settings object differs from the defaults in one field only, so each case tests one
    // check.
    RenderSettings zeroBlock, noBlocks, noRate, noTempo;
    zeroBlock.blockSizes = { 512, 0 };
    noBlocks.blockSizes.clear();
    noRate.sampleRate = 0.0;
    noTempo.transport.bpm = 0.0;
    const Case cases[] = {
        { "mono refused", false, 1, {}, "does not accept" },
        { "three channels", true, 3, {}, "only mono and stereo" },
        { "zero block", true, 2, zeroBlock, "block sizes" },
        { "no blocks", true, 2, noBlocks, "block sizes" },
        { "no rate", true, 2, noRate, "sample rate" },
        { "no tempo", true, 2, noTempo, "tempo" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProbeProcessor probe(c.probeAcceptsMono);
        juce::AudioBuffer<float> output;
        const auto result = render(probe, noise(c.channels, 100), c.settings, output);
        ASSERT_TRUE(result.failed());
        EXPECT_TRUE(result.getErrorMessage().contains(c.messagePart)) << result.getErrorMessage();
        // An empty calls log shows the failure came before prepareToPlay.
        EXPECT_TRUE(probe.calls.empty()) << "the processor must not be prepared";
    }
}
} // namespace
} // namespace lullspan::host::RendererTest
