#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace lullspan
{
// JUCE's text layout wraps only between words: a word wider than the line (a
// long path, a build hash, a URL) runs past the right edge and is cut off.
// This cuts every such word into pieces that each fit the width, as separate
// attributes of the same font and (to the eye) the same colour, so the layout
// can break between them. The text itself is unchanged, so character
// positions stay valid.
// None when no word is too wide (or the width is not positive).
std::optional<juce::AttributedString> breakLongWords (const juce::AttributedString& text, float maxWidth);

// The text as laid out at that width: with long words broken when needed.
juce::TextLayout layoutBreakingLongWords (const juce::AttributedString& text, float maxWidth);
} // namespace lullspan
