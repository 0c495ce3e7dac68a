/*
 * Renders the same input through two or more plug-in bundles in one process and writes each result
 * as a numbered WAV file. This mode's own options are taken out, and the rest go to the ordinary
 * render parser, so the input, transport, block sizes and parameters are shared by every plug-in.
 * Every plug-in is loaded, then configured, then given one message-thread pause, then prepared,
 * before any of them plays. After that each block goes to every plug-in in turn at the same
 * position. Each player has its own playhead, work buffer and output.
 */
#include "app/SideBySide.h"

#include "app/PluginLoader.h"
#include "host/core/CommandLine.h"
#include "host/core/InputSource.h"
#include "host/core/Renderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

namespace lullspan::host
{
namespace
{
constexpr int exitOk = 0;
constexpr int exitError = 2;
constexpr int messageThreadSettleMs = 250;

int fail (const juce::String& message)
{
    std::cerr << "lullspan_host: error: " << message << std::endl;
    return exitError;
}

struct Arguments
{
    juce::File outputDir;
    juce::StringArray bundles;
    HostOptions options; // input, transport and parameters, shared by all
};

// Takes the mode's own options out and reads the rest as a render's, with
// the first bundle standing in for --plugin and a placeholder --out.
juce::Result parse (const juce::StringArray& args, Arguments& result)
{
    juce::StringArray rest;
    bool dirGiven = false;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Every argument except the two value options passes to the render parser. Options that
        // would write, read or compare files of their own are rejected.
        if (arg != "--side-by-side" && arg != "--plugin")
        {
            if (arg == "--out" || arg == "--save-state" || arg == "--load-state" || arg == "--list-params"
                || arg == "--editor-snapshots" || arg == "--compare")
                return juce::Result::fail (arg + " does not go with --side-by-side");
            rest.add (arg);
            continue;
        }
        if (i + 1 >= args.size())
            return juce::Result::fail (arg + " needs a value");
        // Both values are resolved against the working directory; the value of --side-by-side
        // names the output folder.
        const auto value = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        if (arg == "--plugin")
            result.bundles.add (value.getFullPathName());
        else if (dirGiven)
            return juce::Result::fail ("--side-by-side given more than once");
        else
        {
            result.outputDir = value;
            dirGiven = true;
        }
    }
    if (result.bundles.size() < 2)
        return juce::Result::fail ("--side-by-side needs at least two --plugin bundles");
    // The first bundle and a dummy --out satisfy the render parser's required options; nothing
    // here writes that file.
    rest.addArray ({ "--plugin", result.bundles[0], "--out", result.outputDir.getChildFile ("unused.wav").getFullPathName() });
    return parseCommandLine (rest, result.options);
}

// One loaded plug-in with its own transport and block buffer.
struct Player
{
    juce::String bundle;
    std::unique_ptr<LoadedPlugin> plugin;
    std::unique_ptr<TransportPlayHead> playHead;
    juce::AudioBuffer<float> work;
    AudioData output;
};

juce::Result prepare (Player& player, const HostOptions& options, const AudioData& input, int maxBlock)
{
    auto& processor = player.plugin->get();
    if (auto ok = configureBuses (processor, input.samples.getNumChannels()); ok.failed())
        return ok;
    for (const auto& assignment : options.parameters)
        if (auto ok = applyAssignment (processor, assignment); ok.failed())
            return ok;
    player.playHead = std::make_unique<TransportPlayHead> (makeTransportSettings (options, input.sampleRate),
                                                          input.sampleRate);
    // The work buffer has as many channels as the plug-in's wider side, so processBlock has room
    // for every channel it declared.
    player.work.setSize (std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()),
                         maxBlock);
    player.output = { juce::AudioBuffer<float> (input.samples.getNumChannels(), input.samples.getNumSamples()),
                      input.sampleRate };
    player.output.samples.clear();
    return juce::Result::ok();
}

void playBlock (Player& player, const juce::AudioBuffer<float>& input, int pos, int n)
{
    auto& processor = player.plugin->get();
    const auto numChannels = input.getNumChannels();
    const auto numIns = processor.getTotalNumInputChannels();
    const auto numOuts = processor.getTotalNumOutputChannels();
    juce::AudioBuffer<float> block (player.work.getArrayOfWritePointers(), player.work.getNumChannels(), n);
    // Clearing first means channels that get no input start from silence rather than the previous
    // block's samples.
    block.clear();
    for (int ch = 0; ch < std::min (numIns, numChannels); ++ch)
        block.copyFrom (ch, 0, input, ch, pos, n);
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
    // Plug-in outputs beyond the input's channel count are dropped. Channels the plug-in does not
    // output stay zero in player.output.
    for (int ch = 0; ch < std::min (numOuts, numChannels); ++ch)
        player.output.samples.copyFrom (ch, pos, block, ch, 0, n);
    player.playHead->advance (n);
}

int run (const Arguments& arguments)
{
    const auto& options = arguments.options;
    AudioData input;
    if (auto ok = prepareInput (options, input); ok.failed())
        return fail (ok.getErrorMessage());
    // maxBlock bounds every block, so loading, the work buffers and prepareToPlay all use it.
    const auto maxBlock = *std::max_element (options.blockSizes.begin(), options.blockSizes.end());

    // Every plug-in is loaded before the first one plays, so each module's
    // start-up runs with the others already in the process.
    std::vector<Player> players;
    for (const auto& bundle : arguments.bundles)
    {
        juce::String error;
        auto plugin = loadPlugin ({ bundle, options.format, options.lv2Uri, input.sampleRate, maxBlock }, error);
        if (plugin == nullptr)
            return fail (error);
        players.push_back ({ bundle, std::move (plugin), nullptr, {}, {} });
    }
    for (auto& player : players)
        if (auto ok = prepare (player, options, input, maxBlock); ok.failed())
            return fail (player.bundle + ": " + ok.getErrorMessage());
    // One pause serves all the plug-ins. It comes after parameters are set and before
    // prepareToPlay, so what they queued arrives first.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (messageThreadSettleMs);

    for (auto& player : players)
    {
        auto& processor = player.plugin->get();
        processor.setPlayHead (player.playHead.get());
        processor.setRateAndBufferSizeDetails (input.sampleRate, maxBlock);
        processor.prepareToPlay (input.sampleRate, maxBlock);
    }

    // Block by block, each plug-in in turn, as a host's processing graph
    // runs its inserts. The transports are alike, so the first one's next
    // start or stop ends everyone's block.
    const auto total = input.samples.getNumSamples();
    size_t nextSize = 0;
    for (int pos = 0; pos < total;)
    {
        // Block sizes cycle through the list. With sizes 512 and 100, blocks go 512, 100, 512 and
        // so on, each cut short at the input's end or at the first player's next transport change.
        const auto wanted = options.blockSizes[nextSize++ % options.blockSizes.size()];
        // For example, with 512 wanted, 300 samples left and a change due in 200, n is 200.
        const auto n = (int) std::min<juce::int64> (
            { wanted, total - pos, players.front().playHead->samplesUntilTransportChange() });
        for (auto& player : players)
            playBlock (player, input.samples, pos, n);
        pos += n;
    }

    for (auto& player : players)
    {
        player.plugin->get().releaseResources();
        player.plugin->get().setPlayHead (nullptr);
    }
    // The folder is created only after every render has finished. Files are numbered from 1 in the
    // order the bundles were given.
    if (! arguments.outputDir.isDirectory() && ! arguments.outputDir.createDirectory().wasOk())
        return fail ("cannot create " + arguments.outputDir.getFullPathName());
    for (size_t i = 0; i < players.size(); ++i)
    {
        const auto file = arguments.outputDir.getChildFile (juce::String ((int) i + 1) + ".wav");
        if (auto ok = writeWav (file, players[i].output); ok.failed())
            return fail (ok.getErrorMessage());
        std::cout << file.getFullPathName() << ": " << players[i].bundle << std::endl;
    }

    // Unloaded newest first, as a host closing the project.
    while (! players.empty())
        players.pop_back();
    return exitOk;
}
} // namespace

std::optional<int> runSideBySide (const juce::StringArray& args)
{
    // Returns nothing when --side-by-side is absent, so the caller can try other modes; otherwise
    // it returns the exit status, with 2 for any error.
    if (! args.contains ("--side-by-side"))
        return std::nullopt;
    Arguments arguments;
    if (auto ok = parse (args, arguments); ok.failed())
        return fail (ok.getErrorMessage() + " (see lullspan_host --help)");
    return run (arguments);
}
} // namespace lullspan::host
