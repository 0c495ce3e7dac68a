#pragma once

#include "host/core/ParameterAccess.h"
#include "host/core/Renderer.h"

#include <functional>
#include <optional>
#include <vector>

namespace lullspan::host
{
// One run of a plug-in as in a DAW project: restore the saved state, apply
// the automation values, play, then save the state.
struct SessionRequest
{
    RenderSettings render;
    std::vector<ParameterAssignment> parameters; // applied after the state is restored
    std::optional<juce::File> loadStateFrom;
    std::optional<juce::File> saveStateTo;
    // Gives the message thread time to deliver what the plug-in queued there
    // (state changes travel between its threads). Called after the state and
    // parameters are set and again after rendering, before the state is
    // saved. May be empty.
    std::function<void()> letMessageThreadRun;
};

juce::Result runSession (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                         const SessionRequest& request, juce::AudioBuffer<float>& output);
} // namespace lullspan::host
