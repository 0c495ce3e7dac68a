#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lullspan
{
// The text broken into lines no wider than the width in the font: between
// words, and inside a word only when that word alone is wider than a line
// (each piece the longest that fits, at least one character). Runs of white
// space where a line breaks are dropped; line breaks in the text are kept.
// Nothing is left out, so no line ever needs an ellipsis. An empty text, or
// a width that is not positive, gives the text as one line.
juce::StringArray wrapIntoLines (const juce::Font& font, const juce::String& text, float width);
} // namespace lullspan
