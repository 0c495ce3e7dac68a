/*
 * Restores an optional saved state and applies the --param values, renders silence with the
 * transport stopped, lets the message thread run, then prints the parameter description and saves
 * the state if asked. Any failing step prints to stderr and ends with status 2, so a failure
 * before the print leaves stdout empty and no state saved.
 */
#include "app/ParameterListing.h"

#include "host/core/Renderer.h"
#include "host/core/StateFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace lullspan::host
{
namespace
{
// Several ticks of a plug-in's message-thread timer.
constexpr int messageThreadSettleMs = 250;
// Length in samples of the two-channel silent input given to render.
constexpr int silentSamples = 4096;

void settle()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (messageThreadSettleMs);
}

int fail (const juce::String& message)
{
    std::cerr << "lullspan_host: error: " << message << std::endl;
    return 2;
}
} // namespace

int listParameters (juce::AudioProcessor& processor, const HostOptions& options, double sampleRate)
{
    if (options.loadState)
    {
        if (auto ok = loadStateChunk (processor, *options.loadState); ok.failed())
            return fail (ok.getErrorMessage());
        // Lets what the restored state queued on the message thread arrive before the --param
        // values are applied on top of it.
        settle();
    }
    for (const auto& assignment : options.parameters)
        if (auto ok = applyAssignment (processor, assignment); ok.failed())
            return fail (ok.getErrorMessage());

    RenderSettings silence;
    silence.sampleRate = sampleRate;
    silence.transport.alwaysStopped = true;
    juce::AudioBuffer<float> input (2, silentSamples), output;
    input.clear();
    if (auto ok = render (processor, input, silence, output); ok.failed())
        return fail (ok.getErrorMessage());
    // Runs the message thread again so that what the plug-in queued while processing reaches the
    // host before the values are described.
    settle();

    std::cout << describeParameters (processor);
    if (options.saveState)
        if (auto ok = saveStateChunk (processor, *options.saveState); ok.failed())
            return fail (ok.getErrorMessage());
    return 0;
}
} // namespace lullspan::host
