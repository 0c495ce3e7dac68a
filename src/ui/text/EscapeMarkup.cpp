/*
 * Puts a "^" before each markup character and returns the input untouched when it has none.
 */
#include "ui/text/EscapeMarkup.h"

namespace lullspan
{
juce::String escapeMarkup (const juce::String& value)
{
    if (! value.containsAnyOf ("[|]^"))
        return value;

    juce::String escaped;
    // Twice the UTF-8 size covers the case where every character is escaped.
    escaped.preallocateBytes (value.getNumBytesAsUTF8() * 2);
    for (auto p = value.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == '[' || c == '|' || c == ']' || c == '^')
            escaped += '^';
        escaped += c;
    }
    return escaped;
}
} // namespace lullspan
