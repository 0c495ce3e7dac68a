// Renders through the product's own processor, linked into the test.
//
// The processor passes its input through unchanged for now; these tests pin
// that down for every block size a host may use. When it starts processing,
// replace expectOutputEqualsInput with the expected output for its defaults.

#include "host/core/Renderer.h"
#include "host/core/SignalGenerator.h"

#include <gtest/gtest.h>

#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace lullspan::host
{
namespace
{
void expectOutputEqualsInput(const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output)
{
    ASSERT_EQ(output.getNumChannels(), input.getNumChannels());
    ASSERT_EQ(output.getNumSamples(), input.getNumSamples());
    for (int ch = 0; ch < input.getNumChannels(); ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ(output.getSample(ch, i), input.getSample(ch, i)) << "channel " << ch << ", sample " << i;
}

struct BlockCase
{
    const char* name;
    std::vector<int> sizes;
};

class LinkedProcessorBlocks : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(LinkedProcessorBlocks, PlaysStereoAndMonoAtThisBlockSize)
{
    for (const int channels : { 2, 1 })
    {
        SCOPED_TRACE(std::to_string(channels) + " channels");
        std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
        ASSERT_NE(processor, nullptr);
        RenderSettings settings;
        settings.blockSizes = GetParam().sizes;
        // Stopped for the first quarter of a second, then playing.
        settings.transport.playAtSample = 12000;
        const auto input = generateSignal({ SignalSpec::Kind::noise, 4.0 }, channels, 24000, settings.sampleRate);
        juce::AudioBuffer<float> output;
        ASSERT_TRUE(render(*processor, input, settings, output).wasOk());
        expectOutputEqualsInput(input, output);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer, LinkedProcessorBlocks,
                         ::testing::Values(BlockCase{ "b1", { 1 } }, BlockCase{ "b17", { 17 } },
                                           BlockCase{ "b511", { 511 } }, BlockCase{ "b512", { 512 } },
                                           BlockCase{ "b513", { 513 } }, BlockCase{ "b4096", { 4096 } },
                                           BlockCase{ "varying", { 17, 4096, 1, 511, 513, 64, 512 } }),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace lullspan::host
