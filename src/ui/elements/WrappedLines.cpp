#include "ui/elements/WrappedLines.h"

namespace lullspan
{
namespace
{
    // A line's glyphs must end strictly inside the width: JUCE's own wrapping
    // of the drawn lines breaks at a glyph whose right edge reaches it.
    bool fits (const juce::Font& font, const juce::String& s, float width)
    {
        return font.getStringWidthFloat (s) < width - 0.001f;
    }

    // The longest start of the word that fits, at least one character.
    int fittingLength (const juce::Font& font, const juce::String& word, float width)
    {
        int fit = 1;
        int beyond = word.length() + 1;
        while (beyond - fit > 1)
        {
            const int middle = fit + (beyond - fit) / 2;
            if (fits (font, word.substring (0, middle), width))
                fit = middle;
            else
                beyond = middle;
        }
        return fit;
    }

    void wrapParagraph (const juce::Font& font, const juce::String& paragraph, float width, juce::StringArray& lines)
    {
        const auto words = juce::StringArray::fromTokens (paragraph, " \t", "");
        juce::String line;
        for (auto word : words)
        {
            if (word.isEmpty())
                continue;
            if (line.isNotEmpty() && fits (font, line + " " + word, width))
            {
                line << " " << word;
                continue;
            }
            if (line.isNotEmpty())
                lines.add (line);
            line.clear();
            while (! fits (font, word, width) && word.length() > 1)
            {
                const int n = fittingLength (font, word, width);
                lines.add (word.substring (0, n));
                word = word.substring (n);
            }
            line = word;
        }
        lines.add (line);
    }
} // namespace

juce::StringArray wrapIntoLines (const juce::Font& font, const juce::String& text, float width)
{
    if (text.isEmpty() || ! (width > 0.0f))
        return juce::StringArray (text);
    juce::StringArray lines;
    for (const auto& paragraph : juce::StringArray::fromLines (text))
        wrapParagraph (font, paragraph, width, lines);
    return lines;
}
} // namespace lullspan
