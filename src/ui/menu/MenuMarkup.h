#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace lullspan
{
// The small markup at the start of menu item and header texts. Each reader
// looks only at the very start of the text, removes what it recognises and
// leaves the text unchanged otherwise. Texts may come from the user texts
// file, so no input is trusted.
namespace MenuMarkup
{
// The largest size a number code may give, in pixels.
constexpr int maxSize = 4096;

// atoi's reading (leading blanks, an optional sign, digits; 0 without
// digits) that saturates at the int range instead of overflowing.
int readInt (const juce::String& text);

// A flag mark: removed, and true, when the text starts with it.
bool takeFlag (juce::String& text, const juce::String& mark);

// A number code: the mark, a decimal number and the closing character. The
// number is clamped to 0 ... maxSize. Without a closing character the number
// is 0 and only the mark is removed. Absent when the text does not start
// with the mark.
std::optional<int> takeNumber (juce::String& text, const juce::String& mark, juce::juce_wchar closing);

// A colour code: the mark and eight characters read as hexadecimal ARGB
// (other characters skipped). With fewer than eight characters left, the
// colour is read from them and the text becomes empty.
std::optional<juce::Colour> takeColour (juce::String& text, const juce::String& mark);
} // namespace MenuMarkup
} // namespace lullspan
