/*
 * Checks that breaking long words lets a layout wrap inside a word that is wider than its column.
 * Each text is built as one white stretch and then either laid out through layoutBreakingLongWords
 * or rewritten by breakLongWords. Each layout line is read back as its substring of the source and
 * its right edge. The tests require that the joined lines give back the text, that lines fit the
 * width, and that short words stay whole. They also require that fonts and colours survive the
 * split, and that a TextElement sizes, draws and maps link regions for such a word.
 */
#include "ui/controls/RegionClickControl.h"
#include "ui/support/EditorTestServices.h"
#include "ui/text/LongWordBreaking.h"
#include "ui/text/TextElement.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lullspan::LongWordBreakingTest
{
namespace
{
using TE = TextElementAttributes;

const juce::Font font (14.0f);

// Gives the whole string one font and colour with word wrapping, so any split inside a word must
// come from the breaking under test.
juce::AttributedString plain (const juce::String& s)
{
    juce::AttributedString text;
    text.setWordWrap (juce::AttributedString::byWord);
    text.setJustification (juce::Justification::topLeft);
    text.append (s, font, juce::Colours::white);
    return text;
}

// 19 characters of folders, 280 of repeated letters and the four-character extension make 303
// characters with no space, so wrapping by word alone can never split it.
const juce::String longPath = "/home/user/presets/" + juce::String::repeatedString ("abcdefghij", 28) + ".fxp";
// One word with no space, used where a single token must be split across a narrow column.
const juce::String hash = "3f9a1c0d5e7b2a4968f1c3e5d7b9a0c2e4f6a8b0c1d2e3f4a5b6c7d8e9f0a1b2";

// Each line of the layout: its text and the right end of its glyphs.
struct LaidOutLine
{
    juce::String text;
    float right;
};

// stringRange indexes the source text, so each substring is the line's own characters with
// trailing spaces kept; right is the end of the line's glyph bounds.
std::vector<LaidOutLine> linesOf (const juce::TextLayout& layout, const juce::String& text)
{
    std::vector<LaidOutLine> lines;
    for (const auto& line : layout)
        lines.push_back ({ text.substring (line.stringRange.getStart(), line.stringRange.getEnd()),
                           line.getLineBoundsX().getEnd() });
    return lines;
}

TEST (LongWordBreaking, EveryLineFitsAndNoCharacterIsLost)
{
    struct Case
    {
        const char* what;
        juce::String text;
        float width;
        // A floor on the line count: fewer lines would mean the long word ran past the width
        // instead of wrapping.
        int minimumLines;
    };
    // For "WWWW" at width 5 each W is wider than the column, so each must go on a line of its own,
    // which is the only way to reach four lines from four characters.
    const Case cases[] = {
        { "a 300-character path", longPath, 300.0f, 7 },
        { "a build hash in a narrow column", hash, 120.0f, 4 },
        { "words, then a path", "Could not read " + longPath + " (no such file)", 300.0f, 8 },
        { "a word of one wide character per line", "WWWW", 5.0f, 4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto layout = layoutBreakingLongWords (plain (c.text), c.width);
        const auto lines = linesOf (layout, c.text);
        EXPECT_GE ((int) lines.size(), c.minimumLines);
        juce::String joined;
        for (const auto& line : lines)
        {
            joined << line.text;
            // One character that is wider than the line goes alone.
            if (line.text.trimEnd().length() > 1)
            {
                // The 0.01 slack absorbs float rounding in glyph positions.
                EXPECT_LE (line.right, c.width + 0.01f) << line.text;
            }
        }
        // Joining the lines must give back the text exactly, so a break neither drops nor repeats
        // a character.
        EXPECT_EQ (joined, c.text);
    }
}

TEST (LongWordBreaking, WordsThatFitAreLeftWhole)
{
    const juce::String text ("one two three four five six seven eight nine ten eleven twelve");
    // nullopt means nothing needed breaking, since every word fits in 100.
    EXPECT_FALSE (breakLongWords (plain (text), 100.0f).has_value());
    // A zero width and a width of 2^31, one past the largest 32-bit int, are both left alone
    // rather than breaking the path.
    EXPECT_FALSE (breakLongWords (plain (longPath), 0.0f).has_value());
    EXPECT_FALSE (breakLongWords (plain (longPath), 2147483648.0f).has_value());

    // Around a broken word the others still wrap between words only.
    const auto mixed = "alpha beta " + hash + " gamma delta";
    const auto layout = layoutBreakingLongWords (plain (mixed), 150.0f);
    // A line holding the first two letters of a short word must hold all of it, so no short word
    // was split across lines.
    for (const auto& line : linesOf (layout, mixed))
        for (const auto* word : { "alpha", "beta", "gamma", "delta" })
            if (line.text.contains (juce::String (word).substring (0, 2)))
            {
                EXPECT_TRUE (line.text.contains (word)) << line.text;
            }
}

TEST (LongWordBreaking, FontsAndColoursOfTheStretchesStay)
{
    juce::AttributedString text;
    text.append ("Path: ", font, juce::Colours::grey);
    // The path is bold orange between grey stretches, so its pieces can be told from the text
    // around them by look.
    text.append (longPath, font.boldened(), juce::Colours::orange);
    text.append (" end", font, juce::Colours::grey);
    const auto broken = breakLongWords (text, 200.0f);
    ASSERT_TRUE (broken.has_value());
    EXPECT_EQ (broken->getText(), text.getText());
    // More attributes than the three appended shows that the path was cut into several stretches.
    EXPECT_GT (broken->getNumAttributes(), text.getNumAttributes());
    for (int i = 0; i < broken->getNumAttributes(); ++i)
    {
        const auto& a = broken->getAttribute (i);
        // Characters 0 to 5 are "Path: ", so the path spans 6 up to 6 plus its length; an
        // attribute counts as in the path only if it lies wholly inside that span.
        const bool inPath = a.range.getStart() >= 6 && a.range.getEnd() <= 6 + longPath.length();
        // The same colour to the eye: pieces may differ by one alpha step.
        const auto expected = inPath ? juce::Colours::orange : juce::Colours::grey;
        EXPECT_EQ (a.colour.withAlpha (expected.getAlpha()), expected) << a.range.getStart();
        EXPECT_LE (std::abs ((int) a.colour.getAlpha() - (int) expected.getAlpha()), 1) << a.range.getStart();
        EXPECT_EQ (a.font.isBold(), inPath) << a.range.getStart();
    }
}

// A text element: its preferred size and its drawn layout both wrap inside
// a long word, and a link that is one long word is still found on every line.
TEST (LongWordBreaking, ATextElementShowsALongWordWhole)
{
    test::EditorTestServices services;
    TextElement text (services, {});
    AttributeList style;
    style.set (TE::FONT, std::optional<juce::Font> (font));
    style.set (TE::COLOUR, juce::Colours::white);
    style.set (TE::JUSTIFICATION, juce::Justification (9));
    style.set (TE::MAX_TEXT_WIDTH, 250);
    text.replaceLists ({ style });
    text.setText ("File: [" + longPath + "|link|x]");

    // MAX_TEXT_WIDTH caps the width at 250, so the 303-character word must fill at least eight
    // lines of the rounded font height of 14.
    const auto size = *text.getPreferredSize();
    EXPECT_LE (size.x, 250);
    EXPECT_GE (size.y, 8 * juce::roundToInt (font.getHeight()));

    text.setBounds (0, 0, size.x, size.y);
    text.prepareLayout();
    const auto& layout = text.getTextLayout();
    EXPECT_GE (layout.getNumLines(), 8);
    for (const auto& line : layout)
        EXPECT_LE (line.getLineBoundsX().getEnd(), (float) size.x + 0.01f);
    const auto& regions = text.getRunRegions();
    // The markup yields two runs: "File: " and the link, whose text is the whole path.
    ASSERT_EQ (regions.size(), 2u);
    // At least one rectangle for every line but one, since the first line may hold only the plain
    // run.
    EXPECT_GE ((int) regions[1].size(), layout.getNumLines() - 1);
    for (const auto& r : regions[1])
        EXPECT_TRUE (text.getLocalBounds().contains (r)) << r.toString();
}
} // namespace
} // namespace lullspan::LongWordBreakingTest
