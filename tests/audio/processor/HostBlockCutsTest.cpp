#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lullspan::HostBlockCutsTest
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr double tempo = 120.0;
constexpr int samplesPerQuarterNote = 24000; // at the rate and tempo above
constexpr int preparedBlockSize = 512;
constexpr int kernelReach = 31; // samples the replay's interpolation kernel reaches on either side

struct Setting
{
    const char* name;
    int loopLengthIndex; // of 9
    int modeIndex;       // of 3
    float smoothLength;
    float mix;
    double quarterNotesPerCycle;
    double delayGrowth;
};

// Plays the input from song position 0 with the transport rolling, cut into
// blocks of the pattern's lengths in turn (an empty pattern: one block).
juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, const std::vector<int>& pattern,
                                 const Setting& setting)
{
    auto processor = test::makePreparedProcessor (sampleRate, preparedBlockSize);
    test::TestPlayHead head;
    head.playing = true;
    head.bpm = tempo;
    processor->setPlayHead (&head);
    int bound = 0;
    for (auto* parameter : processor->getParameters())
    {
        const auto name = parameter->getName (64);
        const auto set = [&] (const char* wanted, float value)
        {
            if (name == wanted)
            {
                parameter->setValue (value);
                ++bound;
            }
        };
        set ("Loop Length", (float) setting.loopLengthIndex / 8.0f);
        set ("Mode", (float) setting.modeIndex / 2.0f);
        set ("Smooth Length", setting.smoothLength);
        set ("Mix", setting.mix);
    }
    EXPECT_EQ (bound, 4) << "a parameter of the test is missing";

    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;
    for (int offset = 0, k = 0; offset < output.getNumSamples(); ++k)
    {
        const int wanted = pattern.empty() ? output.getNumSamples() : pattern[(size_t) k % pattern.size()];
        const int n = std::min (wanted, output.getNumSamples() - offset);
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), offset, n);
        processor->processBlock (block, midi);
        // The host's position counts whole samples, as a host's sample clock does.
        offset += n;
        head.ppq = (double) offset / samplesPerQuarterNote;
        head.seconds = (double) offset / sampleRate;
    }
    processor->setPlayHead (nullptr);
    return output;
}

// The output does not depend on where the host cuts its blocks, with one
// exception kept on purpose: right after a cycle start the replay's delay is
// shorter than the kernel's reach, so its kernel reads the samples after the
// one it produces as far as this block holds them, and repeats the block's
// last sample beyond. Those samples follow the block's end; every other
// sample must come out the same however the blocks are cut.
TEST (HostBlockCuts, OutputIsTheSameHoweverTheHostCutsItsBlocks)
{
    const Setting settings[] = {
        { "1/16, 1.5x, fade from previous", 0, 0, 0.643f, 1.0f, 0.25, 0.25 },
        { "1/8 T, 2x, fade from previous", 1, 1, 0.9f, 1.0f, 1.0 / 3.0, 0.5 },
        { "1/8, 4x, hard restart, half mix", 2, 2, 0.5f, 0.5f, 0.5, 0.75 },
        { "1/4, 2x, fade to live", 3, 1, 0.2f, 1.0f, 1.0, 0.5 },
    };
    const std::vector<int> patterns[] = { { 512 }, { 500 }, { 17, 511, 1 }, { 64 }, { 129, 383, 7 }, { 1 } };

    juce::AudioBuffer<float> input (2, 4 * samplesPerQuarterNote);
    juce::Random random (27);
    test::fillNoise (input, random);

    for (const auto& setting : settings)
    {
        const auto whole = render (input, {}, setting);
        const auto cycle = setting.quarterNotesPerCycle * samplesPerQuarterNote;
        const auto lookAhead = (int) std::ceil (kernelReach / setting.delayGrowth);
        const auto nearCycleStart = [&] (int i)
        {
            const auto start = std::floor ((double) i / cycle) * cycle;
            return (double) i - start < (double) lookAhead;
        };

        for (const auto& pattern : patterns)
        {
            const auto cut = render (input, pattern, setting);
            int compared = 0;
            float largest = 0.0f;
            int largestAt = -1;
            for (int ch = 0; ch < input.getNumChannels(); ++ch)
                for (int i = 0; i < input.getNumSamples(); ++i)
                {
                    if (nearCycleStart (i))
                        continue;
                    ++compared;
                    const auto difference = std::abs (cut.getSample (ch, i) - whole.getSample (ch, i));
                    if (difference > largest)
                    {
                        largest = difference;
                        largestAt = i;
                    }
                }
            EXPECT_GT (compared, input.getNumSamples()) << setting.name;
            EXPECT_LE (largest, 1.0e-6f) << setting.name << ", blocks of " << pattern.front() << "...: at sample "
                                         << largestAt;
        }
        // The effect is at work: the render is not the input.
        float changed = 0.0f;
        for (int i = 0; i < input.getNumSamples(); ++i)
            changed = std::max (changed, std::abs (whole.getSample (0, i) - input.getSample (0, i)));
        EXPECT_GT (changed, 0.1f) << setting.name;
    }
}
} // namespace
} // namespace lullspan::HostBlockCutsTest
