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
    // For a process whose allocator a sanitizer runtime owns (it keeps the
    // C++ allocations from the host's counting): play every situation, but
    // leave the heap out of the verdict.
    bool countHeap = true;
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
        if (arg == "--no-heap-counts")
        {
            options.countHeap = false;
            continue;
        }
        if (arg != "--plugin" && arg != "--format" && arg != "--lv2-uri" && arg != "--oversized-tolerance")
            return juce::Result::fail ("--realtime-check takes only --plugin, --format, --lv2-uri, "
                                       "--oversized-tolerance, --oversized-may-allocate and --no-heap-counts, not "
                                       + arg);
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
    bool countHeap = true;
    int failures = 0;

    void line (bool ok, const juce::String& text)
    {
        std::cout << (ok ? "ok   " : "FAIL ") << formatName << " " << text << std::endl;
        if (! ok)
            ++failures;
    }

    // A verdict on the heap use, or nothing where the heap is not counted.
    void heapLine (bool ok, const juce::String& text)
    {
        if (countHeap)
            line (ok, text);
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
    report.heapLine (blocksWithHeapUse == 0,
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

// Settings of the oversized-block renders: the defaults, each speed, each
// kind of cycle boundary, several loop lengths and a partial mix. Given as
// normalised values, which every format's hosting takes (value texts are not
// read back through LV2): loop lengths are index / 8 ("1/16", "1/8 T", "1/8",
// "1/4", "1/2", ...), speeds index / 2 ("1.5x", "2x", "4x").
struct RenderSetting
{
    const char* name;
    std::vector<ParameterAssignment> parameters;
};

const std::vector<RenderSetting>& renderSettings()
{
    static const std::vector<RenderSetting> settings {
        { "defaults", {} },
        { "1/2 loop", { { "Loop Length", "0.5" } } },
        { "1/16 loop, 1.5x, fade to live", { { "Loop Length", "0" }, { "Mode", "0" }, { "Smooth Length", "0.2" } } },
        { "1/8 T loop, 2x, hard restart", { { "Loop Length", "0.125" }, { "Mode", "0.5" }, { "Smooth Length", "0.5" } } },
        { "1/8 loop, 4x, half mix", { { "Loop Length", "0.25" }, { "Mode", "1" }, { "Mix", "0.5" } } },
    };
    return settings;
}

// The block lengths of a render: two of the prepared size, then the
// oversized block, then blocks of the prepared size to the end. A wrapper
// processes an oversized block in slices of the prepared size from its
// start; `sliced` plays it as such slices, each its own host block. The two
// renders are then cut at the same places: right after a cycle restart the
// effect's replay reads ahead to the end of the block in progress, so only
// renders cut at the same places may be compared sample for sample.
std::vector<int> blockPlan (int oversized, bool sliced)
{
    std::vector<int> plan (blocksBeforeOversized, preparedBlockSize);
    if (! sliced)
        plan.push_back (oversized);
    else
        for (int left = oversized; left > 0; left -= preparedBlockSize)
            plan.push_back (std::min (left, preparedBlockSize));
    return plan;
}

// Renders the input through a fresh instance prepared for 512-sample blocks,
// in the blocks of the plan and then blocks of 512. The allocations of the
// plan's block `counted` (none when it is negative) are counted.
juce::Result renderInBlocks (const CheckOptions& options, const std::vector<ParameterAssignment>& parameters,
                             const juce::AudioBuffer<float>& input, const std::vector<int>& plan, int counted,
                             juce::AudioBuffer<float>& output, AllocationTally& countedTally)
{
    SteppedPlayHead playHead (sampleRate, tempo);
    juce::String error;
    auto plugin = loadPrepared (options, playHead, parameters, error);
    if (plugin == nullptr)
        return juce::Result::fail (error);

    output.setSize (numChannels, input.getNumSamples());
    output.clear();
    int longest = preparedBlockSize;
    for (const auto length : plan)
        longest = std::max (longest, length);
    BlockPlayer player (plugin->get(), playHead, input, longest);
    runOnAudioThread ([&]
                      {
                          for (size_t blockIndex = 0; player.getPosition() < input.getNumSamples(); ++blockIndex)
                          {
                              const auto wanted = blockIndex < plan.size() ? plan[blockIndex] : preparedBlockSize;
                              const auto n = (int) std::min<juce::int64> (wanted, input.getNumSamples() - player.getPosition());
                              std::optional<ScopedAllocationCount> count;
                              if ((int) blockIndex == counted)
                                  count.emplace();
                              player.play (n, &output);
                              if (count)
                                  countedTally = count->tally();
                          }
                      });
    release (*plugin);
    return juce::Result::ok();
}

juce::Result checkOversizedBlocks (Report& report, const CheckOptions& options)
{
    const auto input = generateSignal ({ SignalSpec::Kind::noise, 5.0 }, numChannels, oversizedInputSamples, sampleRate);
    const auto& settings = renderSettings();

    // Equal renders would show nothing if the effect left the input as it
    // is, or if the settings did not reach it.
    std::optional<AudioData> defaults;
    for (const auto& setting : settings)
    {
        AudioData plain { {}, sampleRate };
        AllocationTally unused;
        if (auto ok = renderInBlocks (options, setting.parameters, input, {}, -1, plain.samples, unused); ok.failed())
            return ok;
        const auto unchanged = compareAudio ({ input, sampleRate }, plain, 0.0);
        report.line (! unchanged.equal, "the effect changes the input of the oversized-block renders ("
                                            + juce::String (setting.name) + "): " + unchanged.summary);
        if (! defaults.has_value())
        {
            defaults = plain;
            continue;
        }
        const auto sameAsDefaults = compareAudio (*defaults, plain, 0.0);
        report.line (! sameAsDefaults.equal, "the setting " + juce::String (setting.name)
                                                 + " changes the render from the defaults: " + sameAsDefaults.summary);
    }

    for (const auto size : oversizedBlockSizes)
    {
        juce::StringArray differing;
        Comparison worst;
        worst.equal = true;
        AllocationTally heap;
        for (const auto& setting : settings)
        {
            AudioData reference { {}, sampleRate }, render { {}, sampleRate };
            AllocationTally tally, unused;
            if (auto ok = renderInBlocks (options, setting.parameters, input, blockPlan (size, true), -1,
                                          reference.samples, unused);
                ok.failed())
                return ok;
            if (auto ok = renderInBlocks (options, setting.parameters, input, blockPlan (size, false),
                                          blocksBeforeOversized, render.samples, tally);
                ok.failed())
                return ok;
            heap.allocations += tally.allocations;
            heap.frees += tally.frees;

            const auto comparison = compareAudio (reference, render, options.oversizedTolerance);
            if (! comparison.equal)
                differing.add (juce::String (setting.name) + ": " + comparison.summary);
            if (comparison.maxDifference >= worst.maxDifference)
                worst = comparison;
        }
        const auto allEqual = differing.isEmpty();
        report.line (allEqual, "a block of " + juce::String (size) + " after " + juce::String (preparedBlockSize)
                                   + " sounds as the same samples in blocks of at most " + juce::String (preparedBlockSize)
                                   + ", in " + juce::String ((int) settings.size()) + " settings: "
                                   + (allEqual ? worst.summary : differing.joinIntoString ("; ")));
        const auto heapUsed = heap.allocations != 0 || heap.frees != 0;
        report.heapLine (! heapUsed || options.oversizedMayAllocate,
                     "the block of " + juce::String (size) + ", " + juce::String ((int) settings.size())
                         + " times: " + juce::String (heap.allocations) + " allocation(s) and "
                         + juce::String (heap.frees) + " free(s) on the audio thread"
                         + (heapUsed && options.oversizedMayAllocate ? " (allowed by --oversized-may-allocate)" : ""));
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
    if (const juce::String problem (allocationCountingProblem()); options.countHeap && problem.isNotEmpty())
    {
        std::cerr << "lullspan_host: error: cannot count allocations: " << problem << std::endl;
        return exitError;
    }

    Report report;
    report.countHeap = options.countHeap;
    report.formatName = options.format.isNotEmpty() ? options.format
                                                    : juce::File (options.pluginPath).getFileExtension().substring (1);
    if (! options.countHeap)
        std::cout << "skip " << report.formatName << " the heap use on the audio thread (--no-heap-counts)" << std::endl;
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
