#include "ui/text/HangingIndent.h"

#include "ui/text/LongWordBreaking.h"

#include <memory>
#include <vector>

namespace lullspan
{
namespace
{
    const juce::String itemMarker ("- ");

    juce::AttributedString emptyLike (const juce::AttributedString& text)
    {
        juce::AttributedString s;
        s.setJustification (text.getJustification());
        s.setWordWrap (text.getWordWrap());
        s.setReadingDirection (text.getReadingDirection());
        s.setLineSpacing (text.getLineSpacing());
        return s;
    }

    // The characters [start, end) with their fonts and colours.
    juce::AttributedString slice (const juce::AttributedString& text, int start, int end)
    {
        auto s = emptyLike (text);
        const juce::Range<int> wanted (start, end);
        for (int a = 0; a < text.getNumAttributes(); ++a)
        {
            const auto& attribute = text.getAttribute (a);
            const auto r = attribute.range.getIntersectionWith (wanted);
            if (! r.isEmpty())
                s.append (text.getText().substring (r.getStart(), r.getEnd()), attribute.font, attribute.colour);
        }
        return s;
    }

    const juce::AttributedString::Attribute* attributeAt (const juce::AttributedString& text, int index)
    {
        for (int a = 0; a < text.getNumAttributes(); ++a)
            if (text.getAttribute (a).range.contains (index))
                return &text.getAttribute (a);
        return nullptr;
    }

    // Paragraphs with their line breaks: each ends after a '\n', the last one
    // at the end of the text.
    std::vector<juce::Range<int>> paragraphsOf (const juce::String& s)
    {
        std::vector<juce::Range<int>> paragraphs;
        int start = 0;
        const int length = s.length();
        while (start < length)
        {
            const int brk = s.indexOfChar (start, '\n');
            const int end = brk < 0 ? length : brk + 1;
            paragraphs.emplace_back (start, end);
            start = end;
        }
        return paragraphs;
    }

    // Where the paragraph's text ends: before its line break ("\n" or
    // "\r\n"), if it has one.
    int textEndOf (const juce::String& s, juce::Range<int> paragraph)
    {
        int end = paragraph.getEnd();
        if (end > paragraph.getStart() && s[end - 1] == '\n')
            --end;
        if (end > paragraph.getStart() && s[end - 1] == '\r')
            --end;
        return end;
    }

    // A copy of the line moved by (dx for its glyphs, dy for its origin), its
    // ranges counted from `offset` in the whole text.
    std::unique_ptr<juce::TextLayout::Line> moved (const juce::TextLayout::Line& line, float dx, float dy, int offset)
    {
        auto copy = std::make_unique<juce::TextLayout::Line> (line);
        copy->lineOrigin.y += dy;
        copy->stringRange += offset;
        for (auto* run : copy->runs)
        {
            run->stringRange += offset;
            for (auto& glyph : run->glyphs)
                glyph.anchor.x += dx;
        }
        return copy;
    }

    // Whether some item of the layout goes on over a further line.
    bool anyItemWraps (const juce::TextLayout& layout, const juce::String& s)
    {
        for (const auto& line : layout)
        {
            const int start = line.stringRange.getStart();
            if (start <= 0 || s[start - 1] == '\n')
                continue; // a paragraph's first line
            if (isListItemAt (s, s.substring (0, start).lastIndexOfChar ('\n') + 1))
                return true;
        }
        return false;
    }

    bool takesIndents (const juce::AttributedString& text, float maxWidth)
    {
        const auto j = text.getJustification();
        return maxWidth > 0.0f && text.getWordWrap() != juce::AttributedString::none
               && ! j.testFlags (juce::Justification::right | juce::Justification::horizontallyCentred);
    }

    // The "- " of an item as one run at the start of its first line, in the
    // font and colour of its first character (the space has no glyph, as in
    // JUCE's own layout).
    std::unique_ptr<juce::TextLayout::Run> markerRun (const juce::AttributedString::Attribute& attribute, int start)
    {
        auto run = std::make_unique<juce::TextLayout::Run> (juce::Range<int> (start, start + itemMarker.length()), 1);
        run->font = attribute.font;
        run->colour = attribute.colour;
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        attribute.font.getGlyphPositions (itemMarker.trimEnd(), glyphs, offsets);
        for (int i = 0; i < glyphs.size(); ++i)
            run->glyphs.add (juce::TextLayout::Glyph (glyphs[i], { offsets[i], 0.0f }, offsets[i + 1] - offsets[i]));
        return run;
    }
} // namespace

juce::TextLayout layoutWithHangingIndents (const juce::AttributedString& text, float maxWidth)
{
    auto whole = layoutBreakingLongWords (text, maxWidth);
    const auto& s = text.getText();
    if (! takesIndents (text, maxWidth) || ! anyItemWraps (whole, s))
        return whole;

    // Paragraph by paragraph, each placed under the one before: a line break
    // ends a line in JUCE's layout, so what is not an item comes out as in
    // the whole layout. A paragraph is laid out without its line break: at
    // the very end of a text JUCE's layout takes a break for a word, which
    // goes onto an empty line of its own when the line before is full. The
    // break stays in the range of the paragraph's last line. A paragraph that
    // is only a break keeps it: that is its empty line.
    juce::TextLayout result;
    result.createLayout (emptyLike (text), maxWidth); // keeps the justification
    float top = 0.0f;
    for (const auto& paragraph : paragraphsOf (s))
    {
        const int start = paragraph.getStart();
        const int textEnd = textEndOf (s, paragraph);
        const auto* first = attributeAt (text, start);
        const float indent = first != nullptr ? first->font.getStringWidthFloat (itemMarker) : 0.0f;
        const bool item = isListItemAt (s, start) && first != nullptr && indent < maxWidth
                          && start + itemMarker.length() < textEnd; // a text after the "- "
        const int bodyStart = item ? start + itemMarker.length() : start;
        const int bodyEnd = bodyStart < textEnd ? textEnd : paragraph.getEnd();
        const auto body = layoutBreakingLongWords (slice (text, bodyStart, bodyEnd), maxWidth - (item ? indent : 0.0f));

        float bottom = top;
        for (int i = 0; i < body.getNumLines(); ++i)
        {
            const auto& line = body.getLine (i);
            auto placed = moved (line, item ? indent : 0.0f, top, bodyStart);
            if (item && i == 0)
            {
                placed->runs.insert (0, markerRun (*first, start).release());
                placed->stringRange.setStart (start);
                placed->ascent = juce::jmax (placed->ascent, first->font.getAscent());
                placed->descent = juce::jmax (placed->descent, first->font.getDescent());
            }
            if (i == body.getNumLines() - 1)
                placed->stringRange.setEnd (paragraph.getEnd());
            bottom = placed->lineOrigin.y + placed->descent + text.getLineSpacing();
            result.addLine (std::move (placed));
        }
        top = bottom;
    }
    result.recalculateSize();
    return result;
}

bool isListItemAt (const juce::String& text, int paragraphStart)
{
    return paragraphStart >= 0 && (paragraphStart == 0 || text[paragraphStart - 1] == '\n')
           && text.substring (paragraphStart, paragraphStart + itemMarker.length()) == itemMarker;
}
} // namespace lullspan
