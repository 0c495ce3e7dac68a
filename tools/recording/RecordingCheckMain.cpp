// lullspan_recording_check: checks a four-channel recording of the plug-in in
// an outside host (input clicks, left and right output, bar marker) against
// the expectations given on the command line; see RecordingAnalysis.h.
//
// Usage: lullspan_recording_check <recording.wav> [--bar SAMPLES] [--click SAMPLES]
//        [--block SAMPLES] [--slow-down FACTOR]

#include "host/core/WavFile.h"
#include "recording/RecordingAnalysis.h"

#include <iostream>

namespace
{
// Prints the message to standard error and returns exit code 2, which separates usage and input
// errors from a failed check (1).
int fail (const juce::String& message)
{
    std::cerr << "lullspan_recording_check: error: " << message << std::endl;
    return 2;
}

int run (const juce::StringArray& args)
{
    if (args.isEmpty())
        return fail ("usage: lullspan_recording_check <recording.wav> [--bar N] [--click N] [--block N] [--slow-down F]");

    lullspan::recording::Expectation expect;
    // Options come in name-value pairs after the path in args[0].
    for (int i = 1; i < args.size(); i += 2)
    {
        if (i + 1 >= args.size())
            return fail ("missing value after " + args[i]);
        const auto value = args[i + 1];
        // Only digits and dots are accepted, so signs and exponents are refused.
        if (! value.containsOnly ("0123456789.") || value.getDoubleValue() <= 0.0)
            return fail ("not a positive number: " + value);
        if (args[i] == "--bar")
            expect.barLength = value.getIntValue();
        else if (args[i] == "--click")
            expect.clickSpacing = value.getIntValue();
        else if (args[i] == "--block")
            expect.blockSize = value.getIntValue();
        else if (args[i] == "--slow-down")
            expect.slowDown = value.getDoubleValue();
        else
            return fail ("unknown option " + args[i]);
    }
    // Whole-number options are read with getIntValue, so a value such as 0.5 passes the positive
    // check but becomes 0 and is caught here.
    if (expect.barLength < 1 || expect.clickSpacing < 4 || expect.blockSize < 1)
        return fail ("bar, click spacing and block must be whole numbers of samples");

    lullspan::host::AudioData audio;
    // The path is taken relative to the current working directory.
    if (auto ok = lullspan::host::readWav (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]), audio); ok.failed())
        return fail (ok.getErrorMessage());
    if (audio.samples.getNumChannels() != 4)
        return fail ("the recording needs 4 channels (input, left, right, bar marker), not "
                     + juce::String (audio.samples.getNumChannels()));

    lullspan::recording::Recording recording;
    // Channels map in order: 0 input, 1 left, 2 right, 3 bar marker; the pointers read from audio,
    // which lives until run returns and so covers the analyse call.
    recording.input = audio.samples.getReadPointer (0);
    recording.left = audio.samples.getReadPointer (1);
    recording.right = audio.samples.getReadPointer (2);
    recording.barMarker = audio.samples.getReadPointer (3);
    recording.length = audio.samples.getNumSamples();

    const auto finding = lullspan::recording::analyse (recording, expect);
    for (const auto& line : finding.lines)
        std::cout << line << std::endl;
    // Exit code 0 when every check passed, 1 otherwise.
    return finding.passed ? 0 : 1;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    return run (args);
}
