#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lullspan::test
{
// The characters of a text that are drawn: everything but white space. Two
// layouts of one text compare equal this way however they break it.
inline juce::String inked (const juce::String& s)
{
    return s.removeCharacters (" \t\r\n");
}

// The same of laid-out glyphs, as a label or text element drew them.
inline juce::String inked (juce::GlyphArrangement glyphs) // a copy: getGlyph is not const
{
    juce::String s;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        if (! glyphs.getGlyph (i).isWhitespace())
            s << juce::String::charToString (glyphs.getGlyph (i).getCharacter());
    return s;
}

// How many paragraphs of a text (each up to and with its line break) have
// nothing to draw: a layout gives each of them an empty line, and no other.
inline int blankParagraphs (const juce::String& s)
{
    int blank = 0;
    for (int start = 0; start < s.length();)
    {
        const int brk = s.indexOfChar (start, '\n');
        const int end = brk < 0 ? s.length() : brk + 1;
        blank += inked (s.substring (start, end)).isEmpty() ? 1 : 0;
        start = end;
    }
    return blank;
}
// How many pixels of the area are bright: drawn text on a dark panel.
inline int inkIn (const juce::Image& image, juce::Rectangle<int> area)
{
    int ink = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            ink += image.getPixelAt (x, y).getBrightness() > 0.3f ? 1 : 0;
    return ink;
}
} // namespace lullspan::test
