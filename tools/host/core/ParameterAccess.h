#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace lullspan::host
{
// "Name=value" (split at the first "="): a plain number is a normalised value in 0..1; any other
// value is a text that the parameter itself converts (getValueForText).
// The name may also be "#<index>" to pick a parameter by position, which is
// the only way to reach one of several parameters sharing a name.
struct ParameterAssignment
{
    juce::String name;
    juce::String value;
};

std::optional<ParameterAssignment> parseAssignment (const juce::String& text);

// Finds the parameter by exact name, else by a unique case-insensitive match.
juce::Result findParameter (juce::AudioProcessor& processor, const juce::String& name,
                            juce::AudioProcessorParameter*& result);

// Sets the parameter as a host's automation would (setValue).
juce::Result applyAssignment (juce::AudioProcessor& processor, const ParameterAssignment& assignment);

// One line per parameter: index, name, normalised value, value text.
juce::String describeParameters (juce::AudioProcessor& processor);
} // namespace lullspan::host
