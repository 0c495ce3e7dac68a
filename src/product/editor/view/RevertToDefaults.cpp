/*
 * Picks the default request, loads it, passes a copy of the result to the transmitter's report and
 * refreshes the host's display before returning the report's answer.
 */
#include "product/editor/view/RevertToDefaults.h"

#include "core/documents/loaders/PluginStateTransmitter.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullspan
{
bool revertToDefaults (PluginStateTransmitter& transmitter, juce::AudioProcessor& processor)
{
    const auto& second = transmitter.getSecondDefaultRequest();
    const auto& request = second.data != nullptr ? second : transmitter.getDefaultRequest();
    auto result = transmitter.load (request);
    auto copy = result;
    const bool loaded = transmitter.reportResult (copy);
    processor.updateHostDisplay();
    return loaded;
}
} // namespace lullspan
