/*
 * Runs one plug-in session in a fixed order: restore the state, apply the assignments on top of
 * it, let the message thread run, render, let it run again, then save the state. The first failing
 * step's result is returned at once and the later steps are skipped, so a failed render writes no
 * state file.
 */
#include "host/core/Session.h"

#include "host/core/StateFile.h"

namespace lullspan::host
{
juce::Result runSession (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                         const SessionRequest& request, juce::AudioBuffer<float>& output)
{
    const auto settle = [&request]
    {
        if (request.letMessageThreadRun)
            request.letMessageThreadRun();
    };

    if (request.loadStateFrom)
        if (auto ok = loadStateChunk (processor, *request.loadStateFrom); ok.failed())
            return ok;
    for (const auto& assignment : request.parameters)
        if (auto ok = applyAssignment (processor, assignment); ok.failed())
            return ok;
    settle();

    if (auto ok = render (processor, input, request.render, output); ok.failed())
        return ok;

    settle();
    if (request.saveStateTo)
        return saveStateChunk (processor, *request.saveStateTo);
    return juce::Result::ok();
}
} // namespace lullspan::host
