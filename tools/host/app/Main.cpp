// lullspan_host: a headless host that plays audio through a VST3 or LV2
// build of the plug-in, as a DAW would, and compares renders.

#include "app/EditorSnapshots.h"
#include "app/Lifecycles.h"
#include "app/ParameterListing.h"
#include "app/PluginLoader.h"
#include "app/RealtimeCheck.h"
#include "app/SideBySide.h"
#include "host/core/AudioCompare.h"
#include "host/core/CommandLine.h"
#include "host/core/InputSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <iostream>

namespace lullspan::host
{
namespace
{
// exitDifferent is only for compare mode, when the two files differ; any error gives exitError.
constexpr int exitOk = 0;
constexpr int exitDifferent = 1;
constexpr int exitError = 2;

// Long enough for several ticks of a plug-in's message-thread timer.
constexpr int messageThreadSettleMs = 250;

int fail (const juce::String& message)
{
    std::cerr << "lullspan_host: error: " << message << std::endl;
    return exitError;
}

// Compares two WAV files without loading any plug-in; the summary is printed either way and the
// exit status tells equal from different.
int compareFiles (const HostOptions& options)
{
    AudioData a, b;
    if (auto ok = readWav (options.compareA, a); ok.failed())
        return fail (ok.getErrorMessage());
    if (auto ok = readWav (options.compareB, b); ok.failed())
        return fail (ok.getErrorMessage());
    const auto comparison = compareAudio (a, b, options.tolerance);
    std::cout << comparison.summary << std::endl;
    return comparison.equal ? exitOk : exitDifferent;
}

int renderWithPlugin (const HostOptions& options, const AudioData& input)
{
    // Loaded with the largest of the requested block sizes, so no block the session plays exceeds
    // it.
    const auto blockSizes = options.blockSizes;
    juce::String error;
    auto plugin = loadPlugin ({ options.pluginPath, options.format, options.lv2Uri, input.sampleRate,
                                *std::max_element (blockSizes.begin(), blockSizes.end()) },
                              error);
    if (plugin == nullptr)
        return fail (error);

    // Listing parameters and picturing editors need the loaded plug-in but no session or input
    // audio.
    if (options.mode == HostOptions::Mode::listParameters)
        return listParameters (plugin->get(), options, input.sampleRate);
    if (options.mode == HostOptions::Mode::editors)
    {
        if (auto ok = snapshotEditors (plugin->get(), options.editorSnapshotDir, options.editorCycles); ok.failed())
            return fail (ok.getErrorMessage());
        std::cout << options.editorCycles << " editor window(s) pictured in "
                  << options.editorSnapshotDir.getFullPathName() << std::endl;
        return exitOk;
    }

    auto request = makeSessionRequest (options, input.sampleRate);
    // Given to the session to run the message loop for messageThreadSettleMs, long enough for the
    // plug-in's timers to tick.
    request.letMessageThreadRun = []
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (messageThreadSettleMs);
    };
    // The output keeps the input's sample rate; runSession fills its samples.
    AudioData output { {}, input.sampleRate };
    if (auto ok = runSession (plugin->get(), input.samples, request, output.samples); ok.failed())
        return fail (ok.getErrorMessage());
    if (auto ok = writeWav (*options.outputFile, output); ok.failed())
        return fail (ok.getErrorMessage());
    return exitOk;
}

int run (const juce::StringArray& args)
{
    // The special modes are tried before the common parser, in this order, and the first that
    // claims the arguments ends the run.
    if (args.contains ("--realtime-check"))
        return runRealtimeCheck (args);
    if (const auto status = runSideBySide (args))
        return *status;
    if (const auto status = runLifecycles (args))
        return *status;

    HostOptions options;
    if (auto ok = parseCommandLine (args, options); ok.failed())
        return fail (ok.getErrorMessage() + " (see lullspan_host --help)");

    switch (options.mode)
    {
        // Help and compare need neither input audio nor a plug-in.
        case HostOptions::Mode::help:
            std::cout << usageText();
            return exitOk;
        case HostOptions::Mode::compare:
            return compareFiles (options);
        case HostOptions::Mode::render:
        case HostOptions::Mode::listParameters:
        case HostOptions::Mode::editors:
        case HostOptions::Mode::writeInputOnly:
            break;
    }

    AudioData input;
    // The input is built, and optionally written, only for modes that play audio; writeInputOnly
    // stops after writing it.
    if (options.mode != HostOptions::Mode::listParameters && options.mode != HostOptions::Mode::editors)
    {
        if (auto ok = prepareInput (options, input); ok.failed())
            return fail (ok.getErrorMessage());
        if (options.writeInputTo)
            if (auto ok = writeWav (*options.writeInputTo, input); ok.failed())
                return fail (ok.getErrorMessage());
        if (options.mode == HostOptions::Mode::writeInputOnly)
            return exitOk;
    }
    else
    {
        // Without input audio the sample rate comes from the options, else the default, and is
        // passed on to the plug-in's loading.
        input.sampleRate = options.sampleRate.value_or (defaultSampleRate);
    }
    return renderWithPlugin (options, input);
}
} // namespace
} // namespace lullspan::host

int main (int argc, char* argv[])
{
    // A message manager for the plug-ins' message-thread work; only
    // --editor-snapshots opens a window and needs a display.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::StringArray args;
    // argv[0], the program name, is left out; the rest are read as UTF-8.
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    return lullspan::host::run (args);
}
