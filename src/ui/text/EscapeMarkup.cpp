#include "ui/text/EscapeMarkup.h"

namespace lullspan
{
juce::String escapeMarkup (const juce::String& text)
{
    if (! text.containsAnyOf ("[|]^"))
        return text;

    juce::String escaped;
    escaped.preallocateBytes (text.getNumBytesAsUTF8() * 2);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == '[' || c == '|' || c == ']' || c == '^')
            escaped += (juce::juce_wchar) '^';
        escaped += c;
    }
    return escaped;
}
} // namespace lullspan
