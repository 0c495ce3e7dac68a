#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// A value to be inserted into a marked-up text (a path, a URL, a name): every
// "[", "|", "]" and "^" gets a "^" in front, so the value shows as written
// instead of opening a link or cutting the text off.
juce::String escapeMarkup (const juce::String& value);
} // namespace lullspan
