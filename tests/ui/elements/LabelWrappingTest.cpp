#include "ui/elements/LabelElement.h"
#include "ui/elements/WrappedLines.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/InkedText.h"

#include <gtest/gtest.h>

namespace lullspan::LabelWrappingTest
{
namespace
{
const juce::Font font (15.0f, juce::Font::bold);

using test::inked;

TEST (WrappedLines, EveryLineFitsAndNothingIsLost)
{
    const juce::String title ("THE PAGE CANNOT BE OPENED IN A WEB BROWSER:");
    const juce::String longWord ("HTTPS://EXAMPLE.COM/" + juce::String::repeatedString ("ABCDEFGH", 10));
    struct Case
    {
        const char* what;
        juce::String text;
        float width;
        int minLines, maxLines;
    };
    const float titleWidth = font.getStringWidthFloat (title);
    const Case cases[] {
        { "fits", title, titleWidth + 1.0f, 1, 1 },
        { "a little too wide", title, titleWidth - 1.0f, 2, 2 },
        { "narrow", title, 120.0f, 3, 6 },
        { "a word wider than a line", "SEE " + longWord + " NOW", 200.0f, 5, 12 },
        { "line breaks kept", "FIRST\nSECOND", 1000.0f, 2, 2 },
        { "spaces at the break dropped", "AAAA    BBBB", font.getStringWidthFloat ("AAAA  "), 2, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto lines = wrapIntoLines (font, c.text, c.width);
        EXPECT_GE (lines.size(), c.minLines);
        EXPECT_LE (lines.size(), c.maxLines);
        for (const auto& line : lines)
        {
            EXPECT_LT (font.getStringWidthFloat (line), c.width) << line;
            EXPECT_EQ (line, line.trim()) << "no white space at a line's ends";
        }
        EXPECT_EQ (inked (lines.joinIntoString ("")), inked (c.text));
        // Breaks fall between words wherever a word fits a line.
        if (! c.text.contains (longWord))
        {
            for (const auto& line : lines)
                EXPECT_TRUE (c.text.contains (line)) << line;
        }
    }

    // Nothing to wrap at: the text as it is.
    EXPECT_EQ (wrapIntoLines (font, title, 0.0f), juce::StringArray (title));
    EXPECT_EQ (wrapIntoLines (font, {}, 100.0f), juce::StringArray (juce::String()));
}

// A wrapping label draws every character of its text, on as many lines as it
// needs, inside its bounds; a plain label keeps one line, which ends in an
// ellipsis when the text is too long.
TEST (LabelElement, AWrappingLabelDrawsItsWholeTextInsideItsBounds)
{
    test::EditorTestServices services;
    AttributeList style;
    style.set (LabelElement::FONT, std::optional<juce::Font> (font));
    style.set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft));
    style.set (LabelElement::NORMAL, juce::Colours::white);
    const juce::String text ("THE PAGE CANNOT BE OPENED IN A WEB BROWSER:");
    const int width = (int) (font.getStringWidthFloat (text) * 0.6f);

    for (const bool wrapping : { true, false })
    {
        SCOPED_TRACE (wrapping ? "wrapping" : "one line");
        LabelElement label (services, LabelText (text), {});
        label.replaceLists ({ style });
        label.setWrapping (wrapping);
        const auto lines = label.linesAt ((float) width);
        label.setSize (width, 16 * lines.size());
        auto glyphs = label.arrangeGlyphs();
        if (! wrapping)
        {
            EXPECT_EQ (lines.size(), 1);
            EXPECT_NE (inked (glyphs), inked (text));
            EXPECT_TRUE (inked (glyphs).contains ("...")) << inked (glyphs);
            continue;
        }
        EXPECT_EQ (lines.size(), 2);
        EXPECT_EQ (inked (glyphs), inked (text));
        const auto box = glyphs.getBoundingBox (0, -1, false);
        EXPECT_TRUE (label.getLocalBounds().toFloat().expanded (0.01f).contains (box)) << box.toString();
        // Both lines start at the left edge, one under the other.
        EXPECT_NEAR (glyphs.getGlyph (0).getLeft(), 0.0f, 0.01f);
        const int secondLine = lines[0].length() + 1; // after the line break's glyph
        ASSERT_LT (secondLine, glyphs.getNumGlyphs());
        EXPECT_NEAR (glyphs.getGlyph (secondLine).getLeft(), 0.0f, 0.01f);
        EXPECT_NEAR (glyphs.getGlyph (secondLine).getBaselineY() - glyphs.getGlyph (0).getBaselineY(), font.getHeight(), 0.01f);

        // What paint draws is that arrangement: ink on the second line.
        juce::Image image (juce::Image::ARGB, width, 32, true);
        {
            juce::Graphics g (image);
            label.paint (g);
        }
        bool inkBelow = false;
        for (int y = 17; y < 32 && ! inkBelow; ++y)
            for (int x = 0; x < width && ! inkBelow; ++x)
                inkBelow = image.getPixelAt (x, y).getAlpha() > 0;
        EXPECT_TRUE (inkBelow);
    }
}
} // namespace
} // namespace lullspan::LabelWrappingTest
