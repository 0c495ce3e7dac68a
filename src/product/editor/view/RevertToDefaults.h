#pragma once

namespace juce
{
class AudioProcessor;
}

namespace lullspan
{
class PluginStateTransmitter;

// "Revert to Default Settings": loads the product's default settings (the
// transmitter's second default request when it carries data, else the
// first), hands the result to the transmitter's report (the state follows on
// success; errors and the message go out as events) and tells the host that
// the program changed, whether the load worked or not. Nothing is asked
// first. Returns whether the defaults were loaded.
bool revertToDefaults (PluginStateTransmitter& transmitter, juce::AudioProcessor& processor);
} // namespace lullspan
