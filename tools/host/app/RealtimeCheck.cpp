#include "app/RealtimeCheck.h"

#include "app/AllocationCount.h"
#include "app/PluginLoader.h"
#include "app/SteppedPlayHead.h"
#include "host/core/AudioCompare.h"
#include "host/core/CommandLine.h"
#include "host/core/NumberText.h"
#include "host/core/ParameterAccess.h"
#include "host/core/Renderer.h"
#include "host/core/SignalGenerator.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iostream>
#include <optional>
#include <thread>

namespace lullspan::host
{
namespace
{
constexpr int exitOk = 0;
constexpr int exitFailed = 1;
constexpr int exitError = 2;

constexpr double sampleRate = 48000.0;
constexpr double tempo = 120.0;
constexpr int numChannels = 2;
constexpr int preparedBlockSize = 512;
constexpr int warmUpBlocks = 50;
constexpr int countedBlocks = 200;
constexpr int blocksPerTransportChange = 4;
constexpr int oversizedBlockSizes[] = { 1024, 4097, 40000 };
constexpr int blocksBeforeOversized = 2;
constexpr int oversizedInputSamples = 48000;
// Long enough for a plug-in's message-thread timer to deliver what the
// parameter changes queued there.
constexpr int messageThreadSettleMs = 250;

struct CheckOptions
{
    juce::String pluginPath;
    juce::String format;
    juce::String lv2Uri = lullspanLv2Uri;
    // Known limits of a build, which its caller states: how far an
    // oversized-block render may differ from the prepared-size one, and
    // whether the oversized block may allocate.
    double oversizedTolerance = 0.0;
    bool oversizedMayAllocate = false;
};

juce::Result parseOptions (const juce::StringArray& args, CheckOptions& options)
{
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        if (arg == "--realtime-check")
            continue;
        if (arg == "--oversized-may-allocate")
        {
            options.oversizedMayAllocate = true;
            continue;
        }
        if (arg != "--plugin" && arg != "--format" && arg != "--lv2-uri" && arg != "--oversized-tolerance")
            return juce::Result::fail ("--realtime-check takes only --plugin, --format, --lv2-uri, "
                                       "--oversized-tolerance and --oversized-may-allocate, not " + arg);
        if (i + 1 >= args.size())
            return juce::Result::fail (arg + " needs a value");
        const auto& value = args[++i];
        if (arg == "--oversized-tolerance")
        {
            if (! parseNumber (value, options.oversizedTolerance) || options.oversizedTolerance < 0.0)
                return juce::Result::fail ("bad value \"" + value + "\" for --oversized-tolerance: expected a non-negative number");
        }
        else if (arg == "--plugin")
            options.pluginPath = juce::File::getCurrentWorkingDirectory().getChildFile (value).getFullPathName();
        else if (arg == "--lv2-uri")
            options.lv2Uri = value;
        else if (value == "vst3" || value == "lv2")
            options.format = value;
        else
            return juce::Result::fail ("bad value \"" + value + "\" for --format: expected vst3 or lv2");
    }
    if (options.pluginPath.isEmpty())
        return juce::Result::fail ("--realtime-check needs --plugin");
    return juce::Result::ok();
}

// Runs the work on a thread of its own, as a host's audio thread, while this
// thread goes on delivering messages as a host's message thread does.
void runOnAudioThread (const std::function<void()>& work)
{
    std::atomic<bool> done { false };
    std::thread audioThread ([&]
                             {
                                 work();
                                 done.store (true);
                             });
    while (! done.load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    audioThread.join();
}

// Hands the plug-in blocks of a looping input, as a host does: a view of
// exactly the block's samples on a buffer made before playing.
class BlockPlayer
{
public:
    BlockPlayer (juce::AudioProcessor& p, SteppedPlayHead& h, const juce::AudioBuffer<float>& in, int maxBlockSize)
        : processor (p), playHead (h), input (in), work (numChannels, maxBlockSize)
    {
    }

    // Plays the next numSamples of the input; copies the output to `output`
    // at the same position when one is given.
    void play (int numSamples, juce::AudioBuffer<float>* output)
    {
        juce::AudioBuffer<float> block (work.getArrayOfWritePointers(), numChannels, numSamples);
        for (int done = 0; done < numSamples;)
        {
            const auto from = (int) (position % input.getNumSamples());
            const auto n = std::min (numSamples - done, input.getNumSamples() - from);
            for (int ch = 0; ch < numChannels; ++ch)
                block.copyFrom (ch, done, input, ch, from, n);
            done += n;
        }

        processor.processBlock (block, midi);
        midi.clear();

        if (output != nullptr)
            for (int ch = 0; ch < numChannels; ++ch)
                output->copyFrom (ch, (int) position, block, ch, 0, numSamples);
        playHead.advance (numSamples);
        position += numSamples;
    }

    juce::int64 getPosition() const { return position; }

private:
    juce::AudioProcessor& processor;
    SteppedPlayHead& playHead;
    const juce::AudioBuffer<float>& input;
    juce::AudioBuffer<float> work;
    juce::MidiBuffer midi;
    juce::int64 position = 0;
};

struct Report
{
    juce::String formatName;
    int failures = 0;

    void line (bool ok, const juce::String& text)
    {
        std::cout << (ok ? "ok   " : "FAIL ") << formatName << " " << text << std::endl;
        if (! ok)
            ++failures;
    }
};

std::unique_ptr<LoadedPlugin> loadPrepared (const CheckOptions& options, SteppedPlayHead& playHead,
                                            const std::vector<ParameterAssignment>& parameters, juce::String& error)
{
    auto plugin = loadPlugin ({ options.pluginPath, options.format, options.lv2Uri, sampleRate, preparedBlockSize },
                              error);
    if (plugin == nullptr)
        return nullptr;
    auto& processor = plugin->get();
    if (auto ok = configureBuses (processor, numChannels); ok.failed())
    {
        error = ok.getErrorMessage();
        return nullptr;
    }
    for (const auto& assignment : parameters)
    {
        if (auto ok = applyAssignment (processor, assignment); ok.failed())
        {
            error = ok.getErrorMessage();
            return nullptr;
        }
    }
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (sampleRate, preparedBlockSize);
    processor.prepareToPlay (sampleRate, preparedBlockSize);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (messageThreadSettleMs);
    return plugin;
}

void release (LoadedPlugin& plugin)
{
    plugin.get().releaseResources();
    plugin.get().setPlayHead (nullptr);
}

// Plays warm-up blocks, then counted ones; beforeBlock runs on the audio
// thread before every block (counted with it) and does what the situation
// asks of the host.
void checkSituation (Report& report, BlockPlayer& player, const juce::String& name,
                     const std::function<void (int)>& beforeBlock)
{
    AllocationTally total;
    int blocksWithHeapUse = 0;
    runOnAudioThread ([&]
                      {
                          for (int blockIndex = 0; blockIndex < warmUpBlocks + countedBlocks; ++blockIndex)
                          {
                              std::optional<ScopedAllocationCount> count;
                              if (blockIndex >= warmUpBlocks)
                                  count.emplace();
                              beforeBlock (blockIndex);
                              player.play (preparedBlockSize, nullptr);
                              if (! count)
                                  continue;
                              const auto tally = count->tally();
                              total.allocations += tally.allocations;
                              total.frees += tally.frees;
                              if (tally.allocations != 0 || tally.frees != 0)
                                  ++blocksWithHeapUse;
                          }
                      });
    report.line (blocksWithHeapUse == 0,
                 name + ": " + juce::String (total.allocations) + " allocation(s) and " + juce::String (total.frees)
                     + " free(s) on the audio thread in " + juce::String (blocksWithHeapUse) + " of "
                     + juce::String (countedBlocks) + " blocks of " + juce::String (preparedBlockSize)
                     + " after " + juce::String (warmUpBlocks) + " warm-up blocks");
}

juce::Result checkSteadyState (Report& report, const CheckOptions& options, const juce::AudioBuffer<float>& input)
{
    SteppedPlayHead playHead (sampleRate, tempo);
    juce::String error;
    auto plugin = loadPrepared (options, playHead, {}, error);
    if (plugin == nullptr)
        return juce::Result::fail (error);
    BlockPlayer player (plugin->get(), playHead, input, preparedBlockSize);

    checkSituation (report, player, "steady", [] (int) {});

    // Every parameter takes a new value in every block, as automation of
    // all of them would set it.
    const auto parameters = plugin->get().getParameters();
    checkSituation (report, player, "every parameter changing in every block",
                    [&parameters] (int blockIndex)
                    {
                        for (int i = 0; i < parameters.size(); ++i)
                            parameters[i]->setValue ((float) ((blockIndex + i) % 5) / 4.0f);
                    });
    for (auto* parameter : parameters)
        parameter->setValue (parameter->getDefaultValue());

    checkSituation (report, player, "transport stopping and starting every " + juce::String (blocksPerTransportChange) + " blocks",
                    [&playHead] (int blockIndex)
                    { playHead.setPlaying ((blockIndex / blocksPerTransportChange) % 2 == 0); });

    release (*plugin);
    return juce::Result::ok();
}

// Renders the input through a fresh instance prepared for 512-sample
// blocks: in such blocks throughout, or (oversized > 0) with one block of
// that many samples after the first few. The allocations of the oversized
// block are counted.
juce::Result renderOversized (const CheckOptions& options, const juce::AudioBuffer<float>& input, int oversized,
                              juce::AudioBuffer<float>& output, AllocationTally& oversizedTally)
{
    // The loop restarts with the tempo, so a block whose later part saw the
    // position of its start sounds different. With this setting the output
    // does not depend on how a host cuts its blocks within the prepared size,
    // so the renders can be compared sample for sample.
    const std::vector<ParameterAssignment> parameters { { "Loop Length", "0.56" } };
    SteppedPlayHead playHead (sampleRate, tempo);
    juce::String error;
    auto plugin = loadPrepared (options, playHead, parameters, error);
    if (plugin == nullptr)
        return juce::Result::fail (error);

    output.setSize (numChannels, input.getNumSamples());
    output.clear();
    BlockPlayer player (plugin->get(), playHead, input, std::max (preparedBlockSize, oversized));
    runOnAudioThread ([&]
                      {
                          for (int blockIndex = 0; player.getPosition() < input.getNumSamples(); ++blockIndex)
                          {
                              const auto isOversized = oversized > 0 && blockIndex == blocksBeforeOversized;
                              const auto wanted = isOversized ? oversized : preparedBlockSize;
                              const auto n = (int) std::min<juce::int64> (wanted, input.getNumSamples() - player.getPosition());
                              std::optional<ScopedAllocationCount> count;
                              if (isOversized)
                                  count.emplace();
                              player.play (n, &output);
                              if (count)
                                  oversizedTally = count->tally();
                          }
                      });
    release (*plugin);
    return juce::Result::ok();
}

juce::Result checkOversizedBlocks (Report& report, const CheckOptions& options)
{
    const auto input = generateSignal ({ SignalSpec::Kind::noise, 5.0 }, numChannels, oversizedInputSamples, sampleRate);
    AudioData reference { {}, sampleRate };
    AllocationTally unused;
    if (auto ok = renderOversized (options, input, 0, reference.samples, unused); ok.failed())
        return ok;

    // Equal renders would show nothing if the effect left the input as it is.
    const auto unchanged = compareAudio ({ input, sampleRate }, reference, 0.0);
    report.line (! unchanged.equal, "the effect changes the input of the oversized-block renders: " + unchanged.summary);

    for (const auto size : oversizedBlockSizes)
    {
        AudioData render { {}, sampleRate };
        AllocationTally tally;
        if (auto ok = renderOversized (options, input, size, render.samples, tally); ok.failed())
            return ok;
        const auto comparison = compareAudio (reference, render, options.oversizedTolerance);
        report.line (comparison.equal, "a block of " + juce::String (size) + " after " + juce::String (preparedBlockSize)
                                           + " sounds as in blocks of " + juce::String (preparedBlockSize) + ": "
                                           + comparison.summary);
        const auto heapUsed = tally.allocations != 0 || tally.frees != 0;
        report.line (! heapUsed || options.oversizedMayAllocate,
                     "the block of " + juce::String (size) + ": " + juce::String (tally.allocations)
                         + " allocation(s) and " + juce::String (tally.frees) + " free(s) on the audio thread"
                         + (heapUsed && options.oversizedMayAllocate ? " (a known limit of this build)" : ""));
    }
    return juce::Result::ok();
}
} // namespace

int runRealtimeCheck (const juce::StringArray& args)
{
    CheckOptions options;
    if (auto ok = parseOptions (args, options); ok.failed())
    {
        std::cerr << "lullspan_host: error: " << ok.getErrorMessage() << std::endl;
        return exitError;
    }
    if (const juce::String problem (allocationCountingProblem()); problem.isNotEmpty())
    {
        std::cerr << "lullspan_host: error: cannot count allocations: " << problem << std::endl;
        return exitError;
    }

    Report report;
    report.formatName = options.format.isNotEmpty() ? options.format
                                                    : juce::File (options.pluginPath).getFileExtension().substring (1);
    const auto input = generateSignal ({ SignalSpec::Kind::noise, 3.0 }, numChannels, (int) sampleRate, sampleRate);
    for (const auto& ok : { checkSteadyState (report, options, input), checkOversizedBlocks (report, options) })
    {
        if (ok.failed())
        {
            std::cerr << "lullspan_host: error: " << ok.getErrorMessage() << std::endl;
            return exitError;
        }
    }
    return report.failures == 0 ? exitOk : exitFailed;
}
} // namespace lullspan::host
