#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// The text with a "^" put before each "[", "|", "]" and "^", so that text
// elements show it as written instead of reading it as markup. For values
// from outside (file paths, names, system texts) inserted into a text.
juce::String escapeMarkup (const juce::String& text);
} // namespace lullspan
