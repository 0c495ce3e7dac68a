/*
 * Tests the WAV reader and writer, which move AudioData, a sample buffer with its rate, through
 * files. Float round trips must keep every sample exactly, including values beyond full scale, for
 * several rates and channel counts. A second write must replace a longer file. Integer WAV made by
 * JUCE's own writer must read back as float. Missing, invalid or unwritable files must fail with a
 * message.
 */
#include "host/core/SignalGenerator.h"
#include "host/core/WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace lullspan::host::WavFileTestCases
{
namespace
{
// An ASSERT here returns only from this helper, and the calling test goes on.
void expectSameSamples(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    ASSERT_EQ(a.getNumChannels(), b.getNumChannels());
    ASSERT_EQ(a.getNumSamples(), b.getNumSamples());
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ(a.getSample(ch, i), b.getSample(ch, i)) << "channel " << ch << ", sample " << i;
}

class WavFileTest : public ::testing::Test
{
protected:
    // The temporary file has a ".wav" suffix, and file() gives the same path on every call.
    juce::TemporaryFile temp{ ".wav" };
    const juce::File& file() const { return temp.getFile(); }
};

TEST_F(WavFileTest, FloatRoundTripKeepsEverySampleRateAndChannelCount)
{
    const std::pair<int, double> formats[] = { { 1, 44100.0 }, { 2, 48000.0 }, { 2, 96000.0 } };
    for (const auto& [channels, rate] : formats)
    {
        SCOPED_TRACE(juce::String(channels) + " channels at " + juce::String(rate));
        // The noise seed is fixed, and 12345 samples make a length that is not a round number.
        AudioData written{ generateSignal({ SignalSpec::Kind::noise, 3.0 }, channels, 12345, rate), rate };
        // Values beyond full scale survive in float WAV.
        written.samples.setSample(0, 7, 1.75f);
        // channels − 1 puts the second out-of-range value on the last channel, which is channel 0
        // in the mono case.
        written.samples.setSample(channels - 1, 8, -3.5f);
        ASSERT_TRUE(writeWav(file(), written).wasOk());

        AudioData read;
        ASSERT_TRUE(readWav(file(), read).wasOk());
        EXPECT_EQ(read.sampleRate, rate);
        expectSameSamples(written.samples, read.samples);
    }
}

TEST_F(WavFileTest, WritingReplacesALongerFile)
{
    ASSERT_TRUE(writeWav(file(), { generateSignal({ SignalSpec::Kind::noise, 1.0 }, 2, 50000, 48000.0), 48000.0 }).wasOk());
    const AudioData shorter{ generateSignal({ SignalSpec::Kind::sine, 440.0 }, 2, 100, 48000.0), 48000.0 };
    ASSERT_TRUE(writeWav(file(), shorter).wasOk());

    AudioData read;
    ASSERT_TRUE(readWav(file(), read).wasOk());
    // Reading back exactly 100 samples shows no data from the 50000-sample file remained.
    expectSameSamples(shorter.samples, read.samples);
}

TEST_F(WavFileTest, ReadsIntegerWavAsFloat)
{
    {
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            format.createWriterFor(new juce::FileOutputStream(file()), 44100.0, 1, 16, {}, 0));
        ASSERT_NE(writer, nullptr);
        juce::AudioBuffer<float> samples(1, 3);
        samples.setSample(0, 0, 0.5f);
        samples.setSample(0, 1, -1.0f);
        samples.setSample(0, 2, 0.0f);
        ASSERT_TRUE(writer->writeFromAudioSampleBuffer(samples, 0, 3));
    }
    AudioData read;
    ASSERT_TRUE(readWav(file(), read).wasOk());
    ASSERT_EQ(read.samples.getNumSamples(), 3);
    EXPECT_FLOAT_EQ(read.samples.getSample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(read.samples.getSample(0, 1), -1.0f);
    EXPECT_FLOAT_EQ(read.samples.getSample(0, 2), 0.0f);
}

TEST_F(WavFileTest, ReportsMissingAndInvalidFiles)
{
    AudioData read;
    const auto missing = readWav(file().getSiblingFile("does-not-exist.wav"), read);
    EXPECT_TRUE(missing.failed());
    EXPECT_TRUE(missing.getErrorMessage().contains("no such file"));

    ASSERT_TRUE(file().replaceWithText("this is not audio"));
    const auto invalid = readWav(file(), read);
    EXPECT_TRUE(invalid.failed());
    EXPECT_TRUE(invalid.getErrorMessage().contains("not a readable WAV"));

    // The folder does not exist, so the file cannot be created and writing must fail.
    const auto unwritable = writeWav(juce::File("/nonexistent-folder/out.wav"),
                                     { generateSignal({}, 1, 10, 48000.0), 48000.0 });
    EXPECT_TRUE(unwritable.failed());
}
} // namespace
} // namespace lullspan::host::WavFileTestCases
