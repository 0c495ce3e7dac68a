#include "ui/style/BaseStyles.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/InkedText.h"
#include "ui/text/HangingIndent.h"
#include "ui/text/LongWordBreaking.h"
#include "ui/text/TextElement.h"

#include <gtest/gtest.h>

namespace lullspan::HangingIndentTest
{
namespace
{
using TE = TextElementAttributes;

const juce::Font font (14.0f);

juce::AttributedString plain (const juce::String& s, juce::Justification j = juce::Justification::topLeft)
{
    juce::AttributedString text;
    text.setWordWrap (juce::AttributedString::byWord);
    text.setJustification (j);
    text.setLineSpacing (0.0f);
    text.append (s, font, juce::Colours::white);
    return text;
}

// A line as drawn: its characters, where its first glyph starts and its
// glyphs end, and its baseline.
struct Drawn
{
    juce::String text;
    int start;
    float left, right, baseline;
};

std::vector<Drawn> drawnLines (const juce::TextLayout& layout, const juce::String& s)
{
    std::vector<Drawn> lines;
    for (const auto& line : layout)
    {
        float left = std::numeric_limits<float>::max();
        for (const auto* run : line.runs)
            for (const auto& glyph : run->glyphs)
                left = std::min (left, line.lineOrigin.x + glyph.anchor.x);
        lines.push_back ({ s.substring (line.stringRange.getStart(), line.stringRange.getEnd()), line.stringRange.getStart(),
                           left, line.getLineBoundsX().getEnd(), line.lineOrigin.y });
    }
    return lines;
}

// Where the paragraph of the character starts.
int paragraphStart (const juce::String& s, int index)
{
    return s.substring (0, index).lastIndexOfChar ('\n') + 1;
}

const juce::String report ("Errors:\n"
                           "- The file's header is damaged, so nothing of the preset could be read at all.\n"
                           "- Short.\n"
                           "\n"
                           "Warnings:\n"
                           "- /home/someone/presets/" + juce::String::repeatedString ("abcdefghij", 8) + ".fxp was renamed\n"
                           "A closing line that is not an item but long enough to wrap onto a second line.");

// Every further line of a "- " item starts where the item's text starts,
// every other line at the left edge; lines fit, follow each other one font
// height apart, and together hold the whole text.
TEST (HangingIndent, WrappedItemsGoOnUnderTheirText)
{
    const float indent = font.getStringWidthFloat ("- ");
    for (const float width : { 200.0f, 260.0f, 340.0f })
    {
        SCOPED_TRACE (width);
        const auto layout = layoutWithHangingIndents (plain (report), width);
        const auto lines = drawnLines (layout, report);
        ASSERT_GT (lines.size(), 10u);
        juce::String joined;
        int continued = 0;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const auto& line = lines[i];
            SCOPED_TRACE (line.text);
            joined << line.text;
            EXPECT_LE (line.right, width + 0.01f);
            if (i > 0)
            {
                EXPECT_NEAR (line.baseline - lines[i - 1].baseline, font.getHeight(), 0.01f);
            }
            const int paragraph = paragraphStart (report, line.start);
            const bool continues = line.start != paragraph;
            if (continues && isListItemAt (report, paragraph))
            {
                EXPECT_NEAR (line.left, indent, 0.01f);
                ++continued;
            }
            else
            {
                EXPECT_NEAR (line.left, 0.0f, 0.01f);
            }
        }
        EXPECT_EQ (joined, report);
        EXPECT_GE (continued, 3); // both long items wrap at every width
        EXPECT_LE (layout.getWidth(), width + 0.01f);
        EXPECT_NEAR (layout.getHeight(), (float) lines.size() * font.getHeight(), 0.01f);
    }
}

// Texts without a wrapping item, and texts that are not left-aligned, come
// out exactly as without indents.
TEST (HangingIndent, OtherTextsAreLaidOutAsBefore)
{
    struct Case
    {
        const char* what;
        juce::String text;
        float width;
        juce::Justification justification;
    };
    const Case cases[] {
        { "no items", "A first paragraph long enough to wrap.\n\nA second one, also wrapping twice at least.", 150.0f,
          juce::Justification::topLeft },
        { "items that fit", "Errors:\n- One.\n- Two.", 300.0f, juce::Justification::topLeft },
        { "a dash without a space", "-Not an item but a long line that wraps somewhere.", 150.0f, juce::Justification::topLeft },
        { "centred", report, 200.0f, juce::Justification::centredTop },
        { "right", report, 200.0f, juce::Justification::topRight },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto expected = drawnLines (layoutBreakingLongWords (plain (c.text, c.justification), c.width), c.text);
        const auto actual = drawnLines (layoutWithHangingIndents (plain (c.text, c.justification), c.width), c.text);
        ASSERT_EQ (actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
        {
            EXPECT_EQ (actual[i].text, expected[i].text);
            EXPECT_FLOAT_EQ (actual[i].left, expected[i].left);
            EXPECT_FLOAT_EQ (actual[i].baseline, expected[i].baseline);
        }
    }
}

// Several items, as an error list has them: however the width falls, a
// list gets one line per line of text and no empty line but those the text
// has (an item's line break never takes a line of its own), every character
// lies on some line, and every line fits.
const juce::String twoItems ("Errors:\n"
                             "- The preset data is damaged or not a Lullspan preset.\n"
                             "- The file is incomplete: it ends before its preset data does.");

struct ItemsCase
{
    const char* what;
    juce::String text;
};
const ItemsCase itemsCases[] {
    { "two items", twoItems },
    { "items, a blank line, more items", "Errors:\n- One short item.\n- A second item long enough to wrap onto a "
                                         "further line.\n\nWarnings:\n- A third item.\n- And a fourth one, which also "
                                         "wraps somewhere." },
    { "items ending in line breaks", twoItems + "\n\n" },
    { "items with CR LF breaks", twoItems.replace ("\n", "\r\n") },
    { "a report with a word wider than a line", report },
};

int blankLinesOf (const std::vector<Drawn>& lines)
{
    int blank = 0;
    for (const auto& line : lines)
        blank += test::inked (line.text).isEmpty() ? 1 : 0;
    return blank;
}

TEST (HangingIndent, ItemsGetOneLinePerLineOfText)
{
    for (const auto& c : itemsCases)
    {
        SCOPED_TRACE (c.what);
        int wrapped = 0;
        for (float width = 120.0f; width <= 520.0f; width += 1.0f)
        {
            SCOPED_TRACE (width);
            const auto layout = layoutWithHangingIndents (plain (c.text), width);
            const auto lines = drawnLines (layout, c.text);
            juce::String joined;
            for (const auto& line : lines)
            {
                joined << line.text;
                EXPECT_LE (line.right, width + 0.01f) << line.text;
            }
            EXPECT_EQ (joined, c.text);
            EXPECT_EQ (blankLinesOf (lines), test::blankParagraphs (c.text));
            EXPECT_NEAR (layout.getHeight(), (float) lines.size() * font.getHeight(), 0.01f);
            wrapped += lines.size() > (size_t) juce::StringArray::fromLines (c.text).size() ? 1 : 0;
            if (HasFailure())
                return;
        }
        EXPECT_GT (wrapped, 100); // the sweep reaches widths at which items wrap
    }
}

// A text element draws the lines it measured: laid out again at the width
// it was given, its list keeps its lines, all of them inside its bounds.
TEST (HangingIndent, ATextElementDrawsTheListItMeasured)
{
    test::EditorTestServices services;
    TextElement text (services, {});
    AttributeList style;
    style.set (TE::FONT, std::optional<juce::Font> (font));
    style.set (TE::COLOUR, juce::Colours::white);
    style.set (TE::JUSTIFICATION, juce::Justification (9));
    for (const auto& c : itemsCases)
    {
        SCOPED_TRACE (c.what);
        text.setText (c.text);
        for (int width = 120; width <= 520; ++width)
        {
            SCOPED_TRACE (width);
            style.set (TE::MAX_TEXT_WIDTH, width);
            text.replaceLists ({ style });
            const auto size = *text.getPreferredSize();
            text.setBounds (0, 0, size.x, size.y);
            text.prepareLayout();
            const auto& layout = text.getTextLayout();
            const auto lines = drawnLines (layout, text.getAttributedText().getText());
            ASSERT_FALSE (lines.empty());
            EXPECT_LE (layout.getHeight(), (float) size.y + 1.0f) << "the last line is cut off";
            EXPECT_EQ (blankLinesOf (lines), test::blankParagraphs (c.text));
            juce::String drawn;
            for (const auto& line : lines)
            {
                EXPECT_LE (line.right, (float) size.x + 0.01f) << line.text;
                drawn << line.text;
            }
            EXPECT_EQ (test::inked (drawn), test::inked (c.text));
            if (HasFailure())
                return;
        }
    }
}

// In a text element the item's text keeps its fonts and colours, and a link
// on an item's further line is found where it is drawn.
TEST (HangingIndent, ATextElementIndentsItemsAndTheirLinks)
{
    test::EditorTestServices services;
    TextElement text (services, {});
    AttributeList style;
    style.set (TE::FONT, std::optional<juce::Font> (font));
    style.set (TE::COLOUR, juce::Colours::white);
    style.set (TE::JUSTIFICATION, juce::Justification (9));
    style.set (TE::MAX_TEXT_WIDTH, 220);
    text.replaceLists ({ style });
    AttributeList link;
    link.set (TextElementKindAttributes::KIND_COLOUR, juce::Colour (0xff4080ff));
    link.set (TextElementKindAttributes::KIND_FONT, std::optional<juce::Font> (font));
    services.getStyles().setSet ("bodyTextKinds", { link, link });
    text.setKindStyle ("link", StyleWrapper (&BaseStyles::bodyTextKinds));
    text.setText ("Warnings:\n- The value of the parameter was out of range; [see the notes on ranges|link|x] for more.");

    const auto size = *text.getPreferredSize();
    EXPECT_LE (size.x, 220);
    text.setBounds (0, 0, size.x, size.y);
    text.prepareLayout();
    const auto& layout = text.getTextLayout();
    ASSERT_GE (layout.getNumLines(), 3);
    EXPECT_LE ((float) size.y, layout.getHeight() + 1.0f);
    EXPECT_GE ((float) size.y, layout.getHeight());

    const float indent = font.getStringWidthFloat ("- ");
    const auto& regions = text.getRunRegions();
    ASSERT_EQ (regions.size(), 3u); // text, link, text
    ASSERT_FALSE (regions[1].empty());
    // The link starts on a further line of the item, or goes on to one.
    bool onFurtherLine = false;
    for (const auto& r : regions[1])
        if (r.getY() > juce::roundToInt (font.getHeight()))
        {
            onFurtherLine = true;
            EXPECT_GE (r.getX(), (int) indent);
        }
    EXPECT_TRUE (onFurtherLine);
    for (const auto& line : drawnLines (layout, text.getAttributedText().getText()))
    {
        if (line.start > 12) // past "Warnings:\n- "
        {
            EXPECT_NEAR (line.left, indent, 0.01f) << line.text;
        }
    }
}
} // namespace
} // namespace lullspan::HangingIndentTest
