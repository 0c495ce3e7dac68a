/*
 * Drives the --lifecycles check: runLifecycles parses the arguments, loads one Resident per bundle
 * that plays on its own thread for the whole run, then runs runCycles for each bundle in turn on
 * the calling thread. Each cycle loads a fresh instance, lets the message loop run, prepares it,
 * restores the previous cycle's state and checks the "Mix" value it brought back, then sets a new
 * value, plays, saves and releases the instance. runCycles reports hard errors through its flag,
 * which end the run with status 2, and check failures as text, which give status 1 but let the
 * other bundles run.
 */
#include "app/Lifecycles.h"

#include "app/PluginLoader.h"
#include "host/core/CommandLine.h"
#include "host/core/Renderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cmath>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

namespace lullspan::host
{
namespace
{
constexpr int exitOk = 0;
constexpr int exitFailed = 1;
constexpr int exitError = 2;
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int blocksPerCycle = 8;
constexpr int maxCycles = 1000;
// Long enough for a tick or two of the plug-in's 50 ms timer.
constexpr int messageThreadSettleMs = 120;
// The parameter each cycle changes before it saves (a float, so every
// cycle's value survives the round trip exactly enough to compare).
const juce::String changedParameter = "Mix";

int fail (const juce::String& message)
{
    std::cerr << "lullspan_host: error: " << message << std::endl;
    return exitError;
}

struct Arguments
{
    int cycles = 0;
    juce::StringArray bundles;
};

juce::Result parse (const juce::StringArray& args, Arguments& result)
{
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        if (arg != "--lifecycles" && arg != "--plugin")
            return juce::Result::fail (arg + " does not go with --lifecycles");
        if (i + 1 >= args.size())
            return juce::Result::fail (arg + " needs a value");
        const auto& value = args[++i];
        if (arg == "--plugin")
            result.bundles.add (juce::File::getCurrentWorkingDirectory().getChildFile (value).getFullPathName());
        else
        {
            result.cycles = value.getIntValue();
            // getIntValue alone would take text such as "5x" as 5, so the digits check rejects it;
            // a repeated --lifecycles replaces the earlier count.
            if (! value.containsOnly ("0123456789") || result.cycles < 1 || result.cycles > maxCycles)
                return juce::Result::fail ("--lifecycles needs a count from 1 to " + juce::String (maxCycles));
        }
    }
    // Zero here means no --lifecycles value was given, since a given value below 1 has already
    // failed.
    if (result.cycles == 0)
        return juce::Result::fail ("--lifecycles needs a count");
    if (result.bundles.isEmpty())
        return juce::Result::fail ("--lifecycles needs at least one --plugin bundle");
    return juce::Result::ok();
}

void letMessageThreadRun()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (messageThreadSettleMs);
}

std::unique_ptr<LoadedPlugin> load (const juce::String& bundle, juce::String& error)
{
    // An empty format and the product's LV2 URI are passed, with the fixed 48 kHz rate and
    // 256-sample block size.
    auto plugin = loadPlugin ({ bundle, {}, lullspanLv2Uri, sampleRate, blockSize }, error);
    if (plugin == nullptr)
        return nullptr;
    auto& processor = plugin->get();
    if (auto ok = configureBuses (processor, 2); ok.failed())
    {
        error = ok.getErrorMessage();
        return nullptr;
    }
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    return plugin;
}

void play (juce::AudioProcessor& processor, int blocks, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, std::sin ((float) (b * blockSize + i) * 0.05f) * 0.25f);
        processor.processBlock (buffer, midi);
    }
}

// The instance that stays: it plays on an audio thread of its own, so its
// timer, its queues and its audio thread are busy while the host thread
// works on the other instances.
class Resident
{
public:
    explicit Resident (std::unique_ptr<LoadedPlugin> loaded) : plugin (std::move (loaded))
    {
        auto& processor = plugin->get();
        processor.prepareToPlay (sampleRate, blockSize);
        // The thread captures this and the processor, so the destructor must stop and join it
        // before plugin goes.
        audio = std::thread ([this, &processor]
                             {
                                 juce::AudioBuffer<float> buffer (2, blockSize);
                                 while (! stop.load())
                                 {
                                     play (processor, 1, buffer);
                                     std::this_thread::sleep_for (std::chrono::milliseconds (1));
                                 }
                             });
    }

    ~Resident()
    {
        // Joining before releaseResources means processBlock never runs on a released processor.
        stop = true;
        audio.join();
        plugin->get().releaseResources();
    }

private:
    std::unique_ptr<LoadedPlugin> plugin;
    std::atomic<bool> stop { false };
    std::thread audio;
};

// One bundle's cycles; an empty text when all passed, else what failed.
juce::String runCycles (const juce::String& bundle, int cycles, bool& error)
{
    juce::MemoryBlock saved;
    float savedValue = -1.0f;
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        const auto where = "cycle " + juce::String (cycle + 1) + ": ";
        juce::String loadError;
        auto plugin = load (bundle, loadError);
        if (plugin == nullptr)
        {
            // Load failures and a missing parameter are errors rather than failed checks: the
            // caller stops the whole run on them.
            error = true;
            return where + loadError;
        }
        auto& processor = plugin->get();
        // As in a DAW, the instance lives a while before it is prepared and
        // after it is released: its own timer runs meanwhile.
        letMessageThreadRun();
        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioProcessorParameter* parameter = nullptr;
        // The last parameter whose name, cut to 64 characters, equals changedParameter is the one
        // used.
        for (auto* candidate : processor.getParameters())
            if (candidate->getName (64) == changedParameter)
                parameter = candidate;
        if (parameter == nullptr)
        {
            error = true;
            return where + "no parameter \"" + changedParameter + "\"";
        }

        if (saved.getSize() > 0)
        {
            processor.setStateInformation (saved.getData(), (int) saved.getSize());
            letMessageThreadRun();
            play (processor, blocksPerCycle, buffer);
            letMessageThreadRun();
            // The value is read only after a few blocks and timer ticks, so it must also survive
            // processing and the plug-in's message-thread work; the tolerance allows for rounding
            // in the round trip.
            if (std::abs (parameter->getValue() - savedValue) > 1.0e-4f)
                return where + "the restored \"" + changedParameter + "\" is " + juce::String (parameter->getValue())
                       + ", saved was " + juce::String (savedValue);
        }

        // Cycle 0 gives 1/11, cycle 1 8/11, cycle 2 5/11, cycle 3 2/11: ten values from 1/11 to
        // 10/11 in turn, so each differs from the one before and a restore that brings back an
        // older value fails.
        savedValue = (float) ((cycle * 7) % 10 + 1) / 11.0f;
        parameter->setValueNotifyingHost (savedValue);
        play (processor, blocksPerCycle, buffer);
        letMessageThreadRun();
        // Emptied first so the size check below sees only what this cycle's instance wrote.
        saved.reset();
        processor.getStateInformation (saved);
        if (saved.getSize() == 0)
            return where + "the saved state is empty";

        processor.releaseResources();
        letMessageThreadRun();
        plugin.reset();
    }
    return {};
}
} // namespace

std::optional<int> runLifecycles (const juce::StringArray& args)
{
    if (! args.contains ("--lifecycles"))
        return std::nullopt;
    Arguments arguments;
    if (auto ok = parse (args, arguments); ok.failed())
        return fail (ok.getErrorMessage() + " (see lullspan_host --help)");

    std::vector<std::unique_ptr<Resident>> residents;
    for (const auto& bundle : arguments.bundles)
    {
        juce::String error;
        auto plugin = load (bundle, error);
        if (plugin == nullptr)
            return fail (bundle + ": " + error);
        residents.push_back (std::make_unique<Resident> (std::move (plugin)));
    }
    letMessageThreadRun();

    int status = exitOk;
    for (const auto& bundle : arguments.bundles)
    {
        bool error = false;
        const auto problem = runCycles (bundle, arguments.cycles, error);
        // An error stops at once; the residents are then destroyed with the vector, each joining
        // its audio thread first.
        if (error)
            return fail (bundle + ": " + problem);
        if (problem.isEmpty())
            std::cout << "ok   " << arguments.cycles << " lifecycles of " << bundle << std::endl;
        else
        {
            std::cout << "FAIL lifecycles of " << bundle << ": " << problem << std::endl;
            status = exitFailed;
        }
    }
    // Stops each resident's audio thread and releases it before the status is returned.
    residents.clear();
    return status;
}
} // namespace lullspan::host
