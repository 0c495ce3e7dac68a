#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lullspan
{
// A paragraph that starts with "- " is a list item (as the lines of an error
// report are). When such an item wraps, its further lines go on under its
// text, not under the "- ": the item's text is laid out in a column as far
// right as the "- " is wide. Other paragraphs, and texts without a wrapping
// item, are laid out as layoutBreakingLongWords does. Only left-aligned
// texts that wrap by word get the indent. String ranges of lines and runs
// stay those of the given text.
juce::TextLayout layoutWithHangingIndents (const juce::AttributedString& text, float maxWidth);

// Whether the paragraph of the text starting at the index is a list item.
bool isListItemAt (const juce::String& text, int paragraphStart);
} // namespace lullspan
