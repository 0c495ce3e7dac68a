#include "ui/text/LongWordBreaking.h"

#include <vector>

namespace lullspan
{
namespace
{
// The layout's own idea of a word: a stretch of characters that are neither
// white space nor line breaks.
bool isWordCharacter (juce::juce_wchar c) noexcept
{
    return c != '\r' && c != '\n' && ! juce::CharacterFunctions::isWhitespace (c);
}

struct Stretch
{
    int start, end; // character indices within the attribute's text
    bool word;
};

std::vector<Stretch> stretchesOf (const juce::String& s)
{
    std::vector<Stretch> stretches;
    int i = 0;
    for (auto p = s.getCharPointer(); ! p.isEmpty(); ++i)
    {
        const bool word = isWordCharacter (p.getAndAdvance());
        if (stretches.empty() || stretches.back().word != word)
            stretches.push_back ({ i, i + 1, word });
        else
            stretches.back().end = i + 1;
    }
    return stretches;
}

// The layout cuts its words at the edges of attributes, but an attributed
// string joins neighbouring attributes of equal font and colour. Pieces of
// one word therefore alternate between the colour and the colour with its
// alpha one step (of 255) away, which no eye tells apart.
juce::Colour nudged (juce::Colour colour)
{
    const auto alpha = colour.getAlpha();
    return colour.withAlpha ((juce::uint8) (alpha > 0 ? alpha - 1 : 1));
}

bool anyWordTooWide (const juce::AttributedString& text, float maxWidth)
{
    for (int a = 0; a < text.getNumAttributes(); ++a)
    {
        const auto& attribute = text.getAttribute (a);
        const auto part = text.getText().substring (attribute.range.getStart(), attribute.range.getEnd());
        if (attribute.font.getStringWidthFloat (part) <= maxWidth)
            continue;
        for (const auto& s : stretchesOf (part))
            if (s.word && attribute.font.getStringWidthFloat (part.substring (s.start, s.end)) > maxWidth)
                return true;
    }
    return false;
}
} // namespace

std::optional<juce::AttributedString> breakLongWords (const juce::AttributedString& text, float maxWidth)
{
    if (! (maxWidth > 0.0f) || ! anyWordTooWide (text, maxWidth))
        return std::nullopt;

    juce::AttributedString broken;
    broken.setJustification (text.getJustification());
    broken.setWordWrap (text.getWordWrap());
    broken.setReadingDirection (text.getReadingDirection());
    broken.setLineSpacing (text.getLineSpacing());

    for (int a = 0; a < text.getNumAttributes(); ++a)
    {
        const auto& attribute = text.getAttribute (a);
        const auto& font = attribute.font;
        const auto part = text.getText().substring (attribute.range.getStart(), attribute.range.getEnd());
        int pending = 0; // start of what is not appended yet
        for (const auto& s : stretchesOf (part))
        {
            if (! s.word || font.getStringWidthFloat (part.substring (s.start, s.end)) <= maxWidth)
                continue;
            if (pending < s.start)
                broken.append (part.substring (pending, s.start), font, attribute.colour);
            // Greedy pieces, each the longest that fits (a text's width grows
            // with its length), at least one character.
            int start = s.start;
            bool odd = false;
            while (start < s.end)
            {
                int end = start + 1; // fits (or is the one character that must go)
                int beyond = s.end + 1;  // the first end known not to fit
                while (beyond - end > 1)
                {
                    const int middle = end + (beyond - end) / 2;
                    if (font.getStringWidthFloat (part.substring (start, middle)) <= maxWidth)
                        end = middle;
                    else
                        beyond = middle;
                }
                broken.append (part.substring (start, end), font, odd ? nudged (attribute.colour) : attribute.colour);
                odd = ! odd;
                start = end;
            }
            pending = s.end;
        }
        if (pending < part.length())
            broken.append (part.substring (pending), font, attribute.colour);
    }
    return broken;
}

juce::TextLayout layoutBreakingLongWords (const juce::AttributedString& text, float maxWidth)
{
    juce::TextLayout layout;
    if (const auto broken = breakLongWords (text, maxWidth))
        layout.createLayout (*broken, maxWidth);
    else
        layout.createLayout (text, maxWidth);
    return layout;
}
} // namespace lullspan
