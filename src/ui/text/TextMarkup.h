#pragma once

#include "ui/text/TextRun.h"

#include <vector>

namespace lullspan
{
// Splits a marked-up text into runs. "[text|kind|argument|...]" is a
// stretch of a kind, "^" takes the next character literally, and a "|" or
// "]" outside brackets ends the text. An unclosed bracket yields nothing; a
// bracket without any field ("[]") yields nothing either.
std::vector<TextRun> parseMarkup (const juce::String& markup);
} // namespace lullspan
