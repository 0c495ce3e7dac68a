/*
 * Builds the input buffer either by reading the --in file or by generating the --signal, then
 * rejects anything with more than two channels. Lengths come from seconds times rate, rounded to
 * nearest and checked against the int range that buffer sizes use.
 */
#include "host/core/InputSource.h"

#include <cmath>
#include <limits>

namespace lullspan::host
{
namespace
{
juce::Result lengthInSamples (double seconds, double sampleRate, int& result)
{
    // 4 s at 48000 Hz gives 192000 samples; only lengths beyond the int range fail.
    const auto samples = std::llround (seconds * sampleRate);
    if (samples > std::numeric_limits<int>::max())
        return juce::Result::fail ("the render is too long");
    result = (int) samples;
    return juce::Result::ok();
}

juce::Result fromFile (const HostOptions& options, AudioData& input)
{
    AudioData file;
    if (auto ok = readWav (*options.inputFile, file); ok.failed())
        return ok;
    // An explicit rate given with --in only checks the file, so asking 44100 of a 48000 Hz file
    // fails.
    if (options.sampleRate && *options.sampleRate != file.sampleRate)
        return juce::Result::fail ("the input is at " + juce::String (file.sampleRate) + " Hz, not "
                                   + juce::String (*options.sampleRate) + " Hz (no resampling)");

    // A --seconds value cuts the file short or pads it. The buffer is cleared first and only the
    // overlapping samples are copied, so a 2 s file rendered for 3 s ends in one second of
    // silence.
    auto numSamples = file.samples.getNumSamples();
    if (options.seconds)
        if (auto ok = lengthInSamples (*options.seconds, file.sampleRate, numSamples); ok.failed())
            return ok;

    // A mono file feeds both channels of a stereo render; a stereo file
    // rendered in mono gives its first channel.
    const auto numChannels = options.channels.value_or (file.samples.getNumChannels());
    input.sampleRate = file.sampleRate;
    input.samples.setSize (numChannels, numSamples);
    input.samples.clear();
    const auto copied = std::min (numSamples, file.samples.getNumSamples());
    for (int ch = 0; ch < numChannels; ++ch)
        input.samples.copyFrom (ch, 0, file.samples, std::min (ch, file.samples.getNumChannels() - 1), 0, copied);
    return juce::Result::ok();
}

juce::Result generated (const HostOptions& options, AudioData& input)
{
    input.sampleRate = options.sampleRate.value_or (defaultSampleRate);
    // The sine must lie below half the rate: at 48000 Hz, 24000 Hz fails while 23999 Hz passes.
    if (options.signal.kind == SignalSpec::Kind::sine && options.signal.value >= input.sampleRate / 2.0)
        return juce::Result::fail ("a sine of " + juce::String (options.signal.value)
                                   + " Hz is not below half the sample rate");
    int numSamples = 0;
    if (auto ok = lengthInSamples (options.seconds.value_or (defaultSeconds), input.sampleRate, numSamples);
        ok.failed())
        return ok;
    input.samples = generateSignal (options.signal, options.channels.value_or (defaultChannels), numSamples,
                                    input.sampleRate);
    return juce::Result::ok();
}
} // namespace

juce::Result prepareInput (const HostOptions& options, AudioData& input)
{
    auto ok = options.inputFile ? fromFile (options, input) : generated (options, input);
    // The channel limit is checked only after a successful read. It rejects files with more than
    // two channels, since the parser already limits --channels to 1 or 2.
    if (ok.wasOk() && input.samples.getNumChannels() > 2)
        return juce::Result::fail ("only mono and stereo input can be played, not "
                                   + juce::String (input.samples.getNumChannels()) + " channels");
    return ok;
}
} // namespace lullspan::host
