// lullspan_direct: plays audio through the product's processor linked into
// this program, with the options of lullspan_host (--plugin is not used),
// so that what a plug-in build renders can be compared with direct driving.

#include "host/core/CommandLine.h"
#include "host/core/InputSource.h"
#include "host/core/Session.h"
#include "host/core/WavFile.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <memory>

namespace lullspan::host
{
namespace
{
int fail (const juce::String& message)
{
    std::cerr << "lullspan_direct: error: " << message << std::endl;
    return 2;
}

int run (juce::StringArray args)
{
    // The host's parser wants a bundle; this program has its processor built in.
    if (! args.contains ("--plugin"))
        args.addArray ({ "--plugin", "linked.vst3" });
    HostOptions options;
    if (auto ok = parseCommandLine (args, options); ok.failed())
        return fail (ok.getErrorMessage());
    if (options.mode != HostOptions::Mode::render || ! options.outputFile)
        return fail ("only rendering is supported: give --out and the input and transport options");

    AudioData input;
    if (auto ok = prepareInput (options, input); ok.failed())
        return fail (ok.getErrorMessage());

    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    // This thread is the message thread: state saves and restores run here
    // at once, so nothing waits for the message loop.
    auto request = makeSessionRequest (options, input.sampleRate);
    AudioData output { {}, input.sampleRate };
    if (auto ok = runSession (*processor, input.samples, request, output.samples); ok.failed())
        return fail (ok.getErrorMessage());
    if (auto ok = writeWav (*options.outputFile, output); ok.failed())
        return fail (ok.getErrorMessage());
    return 0;
}
} // namespace
} // namespace lullspan::host

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    return lullspan::host::run (args);
}
