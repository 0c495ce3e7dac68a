// Renders through the product's own processor, linked into the test, the
// way the headless host drives a plug-in: for every block size a host may
// use, the effect switched off passes its input through unchanged, switched
// on it changes the sound, and the same render twice gives the same output.

#include "host/core/Renderer.h"
#include "host/core/SignalGenerator.h"

#include <gtest/gtest.h>

#include <memory>

namespace lullspan::host::LinkedProcessorTest
{
namespace
{
constexpr int powerOnSlot = 4;

std::unique_ptr<juce::AudioProcessor> makeProcessor()
{
    return std::unique_ptr<juce::AudioProcessor>(createPluginFilter());
}

int countDifferences(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    int differences = 0;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            differences += a.getSample(ch, i) != b.getSample(ch, i) ? 1 : 0;
    return differences;
}

struct BlockCase
{
    const char* name;
    std::vector<int> sizes;
};

class LinkedProcessorBlocks : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(LinkedProcessorBlocks, SwitchedOffPassesTheInputAndSwitchedOnChangesIt)
{
    for (const int channels : { 2, 1 })
    {
        SCOPED_TRACE(std::to_string(channels) + " channels");
        RenderSettings settings;
        settings.blockSizes = GetParam().sizes;
        // Stopped for the first quarter of a second, then playing.
        settings.transport.playAtSample = 12000;
        const auto input = generateSignal({ SignalSpec::Kind::noise, 4.0 }, channels, 48000, settings.sampleRate);

        auto off = makeProcessor();
        ASSERT_NE(off, nullptr);
        off->getParameters()[powerOnSlot]->setValue(0.0f);
        juce::AudioBuffer<float> passed;
        ASSERT_TRUE(render(*off, input, settings, passed).wasOk());
        ASSERT_EQ(passed.getNumChannels(), channels);
        EXPECT_EQ(countDifferences(input, passed), 0);

        auto on = makeProcessor();
        juce::AudioBuffer<float> processed, again;
        ASSERT_TRUE(render(*on, input, settings, processed).wasOk());
        EXPECT_GT(countDifferences(input, processed), input.getNumSamples() / 4);

        auto second = makeProcessor();
        ASSERT_TRUE(render(*second, input, settings, again).wasOk());
        EXPECT_EQ(countDifferences(processed, again), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer, LinkedProcessorBlocks,
                         ::testing::Values(BlockCase{ "b1", { 1 } }, BlockCase{ "b17", { 17 } },
                                           BlockCase{ "b511", { 511 } }, BlockCase{ "b512", { 512 } },
                                           BlockCase{ "b513", { 513 } }, BlockCase{ "b4096", { 4096 } },
                                           BlockCase{ "varying", { 17, 4096, 1, 511, 513, 64, 512 } }),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(LinkedProcessor, ThePlugInEntryGivesTheProcessorItsEditor)
{
    EXPECT_TRUE(makeProcessor()->hasEditor());
}
} // namespace
} // namespace lullspan::host::LinkedProcessorTest
