#pragma once

#include <juce_core/juce_core.h>

namespace lullspan::host
{
// Strict number parsing for command-line values: the whole (trimmed) text
// must be a finite number; juce::String::getDoubleValue would accept "12abc".
bool parseNumber (const juce::String& text, double& result);
bool parseInteger (const juce::String& text, int& result);
} // namespace lullspan::host
