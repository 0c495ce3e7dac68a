/*
 * Readers of menu-text markup: each checks that the text starts with a non-empty mark, cuts off
 * what it consumed and returns the value, leaving the text alone when nothing matches. takeNumber
 * parses through readInt and takeColour through JUCE's hex reader.
 */
#include "ui/menu/MenuMarkup.h"

#include <algorithm>
#include <climits>

namespace lullspan::MenuMarkup
{
int readInt (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    long long value = 0;
    while (*p >= '0' && *p <= '9')
    {
        // Capping at INT_MAX + 1 prevents overflow on long digit runs and still lets the most
        // negative int come out exactly; "99999999999" stops at 2147483648, which the final clamp
        // turns into INT_MAX.
        value = std::min<long long> (value * 10 + (p.getAndAdvance() - '0'), (long long) INT_MAX + 1);
    }
    if (negative)
        value = -value;
    return (int) std::clamp<long long> (value, INT_MIN, INT_MAX);
}

bool takeFlag (juce::String& text, const juce::String& mark)
{
    if (mark.isEmpty() || ! text.startsWith (mark))
        return false;
    text = text.substring (mark.length());
    return true;
}

std::optional<int> takeNumber (juce::String& text, const juce::String& mark, juce::juce_wchar closing)
{
    if (mark.isEmpty() || ! text.startsWith (mark))
        return std::nullopt;
    const auto rest = text.substring (mark.length());
    const int end = rest.indexOfChar (closing);
    if (end < 0)
    {
        text = rest;
        return 0;
    }
    text = rest.substring (end + 1);
    return std::clamp (readInt (rest.substring (0, end)), 0, maxSize);
}

std::optional<juce::Colour> takeColour (juce::String& text, const juce::String& mark)
{
    if (mark.isEmpty() || ! text.startsWith (mark))
        return std::nullopt;
    const auto rest = text.substring (mark.length());
    const auto digits = rest.substring (0, 8);
    // A short tail such as "FF0" is still read as the colour, and nothing of the text is left.
    text = rest.length() >= 8 ? rest.substring (8) : juce::String();
    return juce::Colour ((juce::uint32) digits.getHexValue32());
}
} // namespace lullspan::MenuMarkup
