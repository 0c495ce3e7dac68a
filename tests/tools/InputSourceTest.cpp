/*
 * Tests prepareInput, which fills AudioData either from a generated signal or from the WAV file in
 * HostOptions::inputFile. A generated signal defaults to 48000 Hz, two channels and four seconds.
 * A file keeps its own rate and length, except that a seconds value pads it with silence or cuts
 * it. A mono file is copied into both channels when two are asked for. Failures come back as a
 * juce::Result whose message says what cannot be played. The fixture writes ramp files with
 * writeWav into a temporary file.
 */
#include "host/core/InputSource.h"

#include <gtest/gtest.h>

namespace lullspan::host::InputSourceTestCases
{
namespace
{
class InputSourceTest : public ::testing::Test
{
public:
    // gtest builds a new fixture for each test, so every test writes its own temporary file.
    juce::TemporaryFile temp{ ".wav" };

    // A mono file whose samples count up, so every copied sample is traceable.
    void writeRamp(int channels, int samples, double rate)
    {
        // Channel 0 rises from 1/samples to 1 and every other channel is its negative. For 1000
        // samples, index 0 is 0.001 and index 999 is 1.
        AudioData audio{ juce::AudioBuffer<float>(channels, samples), rate };
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < samples; ++i)
                audio.samples.setSample(ch, i, (float) (i + 1) / (float) samples * (ch == 0 ? 1.0f : -1.0f));
        ASSERT_TRUE(writeWav(temp.getFile(), audio).wasOk());
    }

    // Only the input file is set, and everything else keeps the HostOptions defaults.
    HostOptions fileOptions() const
    {
        HostOptions options;
        options.inputFile = temp.getFile();
        return options;
    }
};

TEST_F(InputSourceTest, GeneratedSignalUsesTheDefaultsUnlessGiven)
{
    AudioData input;
    HostOptions options;
    ASSERT_TRUE(prepareInput(options, input).wasOk());
    EXPECT_EQ(input.sampleRate, 48000.0);
    EXPECT_EQ(input.samples.getNumChannels(), 2);
    EXPECT_EQ(input.samples.getNumSamples(), 4 * 48000);
    // The default signal is already loud within the first 1000 samples.
    EXPECT_GT(input.samples.getMagnitude(0, 0, 1000), 0.4f);

    options.sampleRate = 44100.0;
    options.seconds = 0.5;
    options.channels = 1;
    ASSERT_TRUE(prepareInput(options, input).wasOk());
    EXPECT_EQ(input.sampleRate, 44100.0);
    EXPECT_EQ(input.samples.getNumChannels(), 1);
    // 0.5 s at 44100 Hz is 22050 samples.
    EXPECT_EQ(input.samples.getNumSamples(), 22050);
}

TEST_F(InputSourceTest, FileKeepsItsRateAndLengthAndAMonoFileFeedsBothChannels)
{
    writeRamp(1, 1000, 44100.0);
    auto options = fileOptions();
    // Asking for two channels from a mono file duplicates its single channel.
    options.channels = 2;
    AudioData input;
    ASSERT_TRUE(prepareInput(options, input).wasOk());
    EXPECT_EQ(input.sampleRate, 44100.0);
    ASSERT_EQ(input.samples.getNumChannels(), 2);
    ASSERT_EQ(input.samples.getNumSamples(), 1000);
    for (int i = 0; i < 1000; ++i)
    {
        ASSERT_EQ(input.samples.getSample(0, i), (float) (i + 1) / 1000);
        ASSERT_EQ(input.samples.getSample(1, i), input.samples.getSample(0, i));
    }
}

TEST_F(InputSourceTest, SecondsPadTheFileWithSilenceOrCutIt)
{
    writeRamp(2, 1000, 1000.0);
    for (const auto& [seconds, length] : { std::pair{ 1.5, 1500 }, std::pair{ 0.25, 250 } })
    {
        SCOPED_TRACE(seconds);
        auto options = fileOptions();
        options.seconds = seconds;
        AudioData input;
        ASSERT_TRUE(prepareInput(options, input).wasOk());
        ASSERT_EQ(input.samples.getNumSamples(), length);
        // The last sample taken from the file on channel 1: at 1.5 s it is index 999 with value
        // -1, and at 0.25 s it is index 249 with value -0.25.
        EXPECT_EQ(input.samples.getSample(1, std::min(length, 1000) - 1), -(float) std::min(length, 1000) / 1000);
        if (length > 1000)
        {
            // The 500 padded samples must be pure silence.
            EXPECT_EQ(input.samples.getMagnitude(1000, length - 1000), 0.0f);
        }
    }
}

TEST_F(InputSourceTest, RefusesWhatItCannotPlay)
{
    struct Case
    {
        const char* name;
        std::function<void(InputSourceTest&, HostOptions&)> setUp;
        const char* messagePart;
    };
    const Case cases[] = {
        { "missing file",
          [](InputSourceTest& t, HostOptions& o) { o.inputFile = t.temp.getFile().getSiblingFile("missing.wav"); },
          "no such file" },
        { "other rate",
          [](InputSourceTest& t, HostOptions& o) {
              t.writeRamp(1, 10, 44100.0);
              o = t.fileOptions();
              o.sampleRate = 48000.0;
          },
          "no resampling" },
        { "surround file",
          [](InputSourceTest& t, HostOptions& o) {
              t.writeRamp(6, 10, 48000.0);
              o = t.fileOptions();
          },
          "only mono and stereo" },
        { "sine at Nyquist",
          [](InputSourceTest&, HostOptions& o) { o.signal = { SignalSpec::Kind::sine, 24000.0 }; },
          "half the sample rate" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostOptions options;
        // setUp may rewrite the fixture's temporary file before the options are used.
        c.setUp(*this, options);
        AudioData input;
        const auto result = prepareInput(options, input);
        ASSERT_TRUE(result.failed());
        EXPECT_TRUE(result.getErrorMessage().contains(c.messagePart)) << result.getErrorMessage();
    }
}
} // namespace
} // namespace lullspan::host::InputSourceTestCases
