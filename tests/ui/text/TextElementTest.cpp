/*
 * Tests TextElement, which turns markup into runs, styles each run by its kind, lays the text out
 * in numbered stages and reports a list of rectangles per run. It also tests
 * LinkRegionClickHandler, which maps points to link runs and passes their targets on. LinkRow
 * wires a RegionClickControl holding one text element to a link handler inside a window, so mouse
 * events sent to the control reach the text's hover state. Style sets are registered in the
 * services before a kind style names them, and prepareLayout runs before run regions are read.
 */
#include "ui/controls/RegionClickControl.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/SyntheticMouse.h"
#include "ui/text/LinkRegionClickHandler.h"
#include "ui/text/TextElement.h"

#include <gtest/gtest.h>

namespace lullspan::TextElementTest
{
namespace
{
using Kind = TextElementKindAttributes;
using TE = TextElementAttributes;

// Three distinct colours, so each expected look can be matched exactly.
const juce::Colour plainColour (0xffe0e0e0), linkColour (0xff4080ff), linkHover (0xffffc040);

// One entry of a kind's style set; in these tests the first entry of a set is the normal look and
// the second the hover look.
AttributeList kindList (juce::Colour colour)
{
    AttributeList list;
    list.set (Kind::KIND_COLOUR, colour);
    list.set (Kind::KIND_FONT, std::optional<juce::Font> (juce::Font (14.0f)));
    return list;
}

// The element's own style, which runs of no known kind fall back to.
AttributeList elementStyle (int justification = 9)
{
    AttributeList list;
    list.set (TE::FONT, std::optional<juce::Font> (juce::Font (14.0f)));
    list.set (TE::COLOUR, plainColour);
    list.set (TE::JUSTIFICATION, juce::Justification (justification));
    return list;
}

// A text row: a region click control holding a text element with a link
// kind, and a link handler that records the targets it is given.
struct LinkRow
{
    test::EditorTestServices services;
    test::StandInWindow window;
    RegionClickControl control { services, {} };
    // Held by pointer because it is handed to the control with addElement; the tests reach it
    // through this pointer.
    TextElement* text = new TextElement (services, {});
    // The targets the row's own handler is given, in click order.
    juce::StringArray opened;
    const juce::MouseInputSource pen = test::penSource();

    explicit LinkRow (const juce::String& markup, int width = 300, int height = 40)
    {
        // Styles and text are set before the element joins the control, and the handler is
        // installed last, once the control is in the window.
        services.getStyles().setSet ("bodyTextKinds", { kindList (linkColour), kindList (linkHover) });
        text->replaceLists ({ elementStyle() });
        text->setKindStyle ("link", StyleWrapper (&BaseStyles::bodyTextKinds));
        text->setText (markup);
        control.addElement (0, text);
        control.setBounds (0, 0, width, height);
        window.addAndMakeVisible (control);
        control.setRegionClickHandler (
            std::make_unique<LinkRegionClickHandler> (*text, [this] (juce::String target) { opened.add (target); }));
    }

    // Events are built in the control's coordinates from one pen source, so successive calls read
    // as one pointer.
    juce::MouseEvent at (juce::Point<int> p) { return test::eventAt (control, p.toFloat(), pen); }
    // Sends an enter followed by a move, as a real pointer arriving would.
    void enter (juce::Point<int> p)
    {
        control.mouseEnter (at (p));
        control.mouseMove (at (p));
    }
    void move (juce::Point<int> p) { control.mouseMove (at (p)); }
    void exit (juce::Point<int> p) { control.mouseExit (at (p)); }

    juce::Point<int> centreOf (int run)
    {
        // Lays out first, so the regions match the current text and bounds.
        text->prepareLayout();
        const auto& regions = text->getRunRegions();
        if ((size_t) run >= regions.size() || regions[(size_t) run].empty())
        {
            ADD_FAILURE() << "run " << run << " has no rectangle";
            // A point off the control, returned after recording the failure so the test goes on
            // and its later checks show what else broke.
            return { -100, -100 };
        }
        return regions[(size_t) run].front().getCentre();
    }
};

TEST (TextElement, StagesRunOnlyFromTheFirstOneAChangeAffects)
{
    test::EditorTestServices services;
    services.getStyles().setSet ("bodyTextKinds", { kindList (linkColour) });
    TextElement text (services, {});
    text.replaceLists ({ elementStyle() });
    text.setText ("a [b|link|t] c");
    text.setBounds (0, 0, 200, 30);

    // The run count of each stage as last seen; ranSince lists the stages whose counts changed
    // since its previous call and then updates this snapshot.
    std::array<int, TextElement::stageCount> before {};
    const auto ranSince = [&]
    {
        std::vector<int> ran;
        for (std::size_t s = 0; s < before.size(); ++s)
        {
            const int stage = static_cast<int> (s);
            if (text.getStageRunCount (stage) != before[s])
                ran.push_back (stage);
            before[s] = text.getStageRunCount (stage);
        }
        return ran;
    };

    text.prepareLayout();
    // The first layout runs all six stages and leaves the cursor at 6, one past the last; a second
    // call with nothing changed runs none.
    EXPECT_EQ (ranSince(), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ (text.getLayoutCursor(), 6);
    text.prepareLayout();
    EXPECT_EQ (ranSince(), (std::vector<int> {}));

    text.setBounds (0, 0, 180, 30); // resize: layout and regions
    text.prepareLayout();
    EXPECT_EQ (ranSince(), (std::vector<int> { 4, 5 }));
    text.setTopLeftPosition (5, 5); // move: the same
    text.prepareLayout();
    EXPECT_EQ (ranSince(), (std::vector<int> { 4, 5 }));

    text.setKindStyle ("link", StyleWrapper (&BaseStyles::bodyTextKinds));
    text.prepareLayout();
    // A new kind style restarts from stage 3, so stages 0 to 2 do not depend on kind styles.
    EXPECT_EQ (ranSince(), (std::vector<int> { 3, 4, 5 }));

    // The preferred size needs the attributed text only, and leaves the
    // cached layout alone.
    text.setText ("other [text|link|t]");
    const auto size = text.getPreferredSize();
    EXPECT_EQ (ranSince(), (std::vector<int> { 0, 1, 2, 3 }));
    // The cursor stops at 4: stages 4 and 5 are still owed and run at the next prepareLayout.
    EXPECT_EQ (text.getLayoutCursor(), 4);
    ASSERT_TRUE (size.has_value());
    text.prepareLayout();
    EXPECT_EQ (ranSince(), (std::vector<int> { 4, 5 }));

    text.replaceLists ({ elementStyle (36) }); // restyle: everything
    text.prepareLayout();
    EXPECT_EQ (ranSince(), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
}

TEST (TextElement, RunsTakeTheirKindsStyleAndUnknownKindsThePlainOne)
{
    test::EditorTestServices services;
    services.getStyles().setSet ("bodyTextKinds", { kindList (linkColour), kindList (linkHover) });
    TextElement text (services, {});
    text.replaceLists ({ elementStyle() });
    text.setKindStyle ("link", StyleWrapper (&BaseStyles::bodyTextKinds));
    // Five runs: "a ", "b", " ", "c" and " d", starting at 0, 2, 3, 4 and 5 in "a b c d"; "nokind"
    // has no kind style, so its run takes the plain look.
    text.setText ("a [b|link|t] [c|nokind] d");
    text.setBounds (0, 0, 300, 30);
    text.prepareLayout();

    const auto& attributed = text.getAttributedText();
    EXPECT_EQ (attributed.getText(), "a b c d");
    // JUCE joins neighbouring stretches of one look: find each run's look by
    // its first character.
    const auto colourAt = [&] (int character)
    {
        for (int i = 0; i < attributed.getNumAttributes(); ++i)
            if (attributed.getAttribute (i).range.contains (character))
                return attributed.getAttribute (i).colour;
        // A default colour when no attribute covers the character, which then fails the
        // comparison.
        return juce::Colour();
    };
    const auto& runs = text.getRuns();
    ASSERT_EQ (runs.size(), 5u);
    const juce::Colour expected[] = { plainColour, linkColour, plainColour, plainColour, plainColour };
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ (colourAt (runs[i].start), expected[i]) << i;
}

TEST (TextElement, EmptyTextAndPreferredSizes)
{
    test::EditorTestServices services;
    TextElement text (services, {});
    AttributeList style = elementStyle();
    // Top 3, left 4, bottom 5, right 6: 10 pixels across and 8 down.
    style.set (TE::BORDERS, juce::BorderSize<float> (3, 4, 5, 6));
    text.replaceLists ({ style });
    text.setBounds (0, 0, 100, 40);

    text.setText ("");
    // Empty text: the borders' 10 plus 2 gives 12 across, and top plus bottom give 8 down.
    EXPECT_EQ (text.getPreferredSize(), std::optional<juce::Point<int>> ({ 12, 8 }));
    text.prepareLayout();
    EXPECT_TRUE (text.getRuns().empty());
    EXPECT_EQ (text.getTextLayout().getNumLines(), 0);

    // Wraps at MAX_TEXT_WIDTH - 2 for the preferred size, but at the real
    // inner width for drawing.
    const juce::String longText ("one two three four five six seven eight nine ten eleven twelve thirteen");
    style.set (TE::MAX_TEXT_WIDTH, 200);
    text.replaceLists ({ style });
    text.setText (longText);
    const auto size = *text.getPreferredSize();
    // 198 for the text, 10 for the borders and 2 more: at most 210.
    EXPECT_LE (size.x, 198 + 10 + 2);
    // Above 100, so the preferred size does not wrap at the element's current width of 100.
    EXPECT_GT (size.x, 100);
    text.setBounds (0, 0, 400, 200);
    text.prepareLayout();
    EXPECT_GE (text.getTextLayout().getNumLines(), 1);
    EXPECT_GT (text.getTextLayout().getWidth(), 198.0f); // laid out at 390

    // Without a limit the text stays on one line.
    style = elementStyle();
    text.replaceLists ({ style });
    text.setText (longText);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (14.0f), longText, 0, 0);
    // The +2 is the same extra width seen with the empty text; the slack of 2 allows for rounding.
    EXPECT_NEAR (text.getPreferredSize()->x, glyphs.getBoundingBox (0, -1, true).getWidth() + 2, 2.0f);

    // The same size whatever the alignment: centring in the unbounded
    // measuring box must not cost the glyph positions their precision.
    const auto leftSize = text.getPreferredSize();
    for (int flags : { 36, 34, 20 })
    {
        style.set (TE::JUSTIFICATION, juce::Justification (flags));
        text.replaceLists ({ style });
        EXPECT_EQ (text.getPreferredSize(), leftSize) << flags;
    }
}

TEST (TextElement, AWrappedLinkGetsARectanglePerLine)
{
    // At 120 pixels wide the link is made to wrap, so its run needs more than one rectangle.
    LinkRow row ("Go to [the very long link text here|link|target] now", 120, 80);
    row.text->prepareLayout();
    ASSERT_EQ (row.text->getRuns().size(), 3u);
    const auto& regions = row.text->getRunRegions();
    ASSERT_EQ (regions.size(), 3u);
    EXPECT_GE (regions[1].size(), 2u);
    // The rectangles lie on successive lines, inside the element.
    for (std::size_t i = 1; i < regions[1].size(); ++i)
        EXPECT_GE (regions[1][i].getY(), regions[1][i - 1].getBottom() - 1);
    for (const auto& r : regions[1])
        EXPECT_TRUE (row.control.getLocalBounds().contains (r)) << r.toString();
}

TEST (TextElement, HoveringALinkSwitchesOnlyItsStretchToTheHoverList)
{
    LinkRow row ("[first|link|one] and [second|link|two]");
    // The runs are "first", " and " and "second", so run 2 is the second link.
    const auto second = row.centreOf (2);
    row.enter (second);
    EXPECT_EQ (row.control.getActiveRegion(), std::optional<int> (2));
    EXPECT_EQ (row.text->getHoveredRun(), std::optional<int> (2));
    // One style index per run: 1 picks the hover entry for the hovered link only, and 0 the normal
    // entry for the rest.
    EXPECT_EQ (row.text->getRunStyleIndices(), (std::vector<int> { 0, 0, 1 }));
    row.text->prepareLayout();
    // Attribute and run indices line up here because neighbouring runs differ in look, so none are
    // joined.
    EXPECT_EQ (row.text->getAttributedText().getAttribute (2).colour, linkHover);
    EXPECT_EQ (row.text->getAttributedText().getAttribute (0).colour, linkColour);
    EXPECT_EQ (row.control.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    row.move (row.centreOf (0));
    EXPECT_EQ (row.text->getRunStyleIndices(), (std::vector<int> { 1, 0, 0 }));

    row.move (row.centreOf (1)); // the plain stretch between: no region
    EXPECT_EQ (row.control.getActiveRegion(), std::nullopt);
    EXPECT_EQ (row.text->getRunStyleIndices(), (std::vector<int> { 0, 0, 0 }));
    // With no region under the pointer, the control shows the cursor of its window.
    EXPECT_EQ (row.control.getMouseCursor(), row.window.getMouseCursor());

    row.move (second);
    row.exit ({ 400, 5 }); // leaving the control puts it back
    EXPECT_EQ (row.text->getHoveredRun(), std::nullopt);
    EXPECT_EQ (row.text->getRunStyleIndices(), (std::vector<int> { 0, 0, 0 }));
}

TEST (TextElement, AHoverLeftFromAnEarlierTextIsSkipped)
{
    // Six runs: "a ", "b", " c ", "d", " e " and "f", so run 5 is the last link.
    LinkRow row ("a [b|link|1] c [d|link|2] e [f|link|3]");
    row.enter (row.centreOf (5));
    ASSERT_EQ (row.text->getHoveredRun(), std::optional<int> (5));

    row.text->setText ("[g|link|4]"); // one run: index 5 names nothing now
    row.move (row.centreOf (0));
    EXPECT_EQ (row.text->getHoveredRun(), std::optional<int> (0));
    ASSERT_EQ (row.text->getRunStyleIndices().size(), 1u);
    // The hover kept from the old text names run 5, which no longer exists; the move replaces it,
    // and only run 0 is shown hovered.
    EXPECT_EQ (row.text->getRunStyleIndices()[0], 1);

    // And the other way: the stale hover is the one that names nothing.
    row.text->setText ("plain");
    row.exit ({ 400, 5 });
    EXPECT_EQ (row.text->getHoveredRun(), std::nullopt);
    EXPECT_EQ (row.text->getRunStyleIndices(), (std::vector<int> { 0 }));
}

TEST (LinkRegionClickHandler, RegionsClicksAndCursor)
{
    // Runs: 0 "Read ", 1 the manual link, 2 " or ", 3 a link with no target, 4 " or ", and 5
    // "plain" of kind e with argument x.
    LinkRow row ("Read [the manual|link|https://example.org/manual] or [this|link] or [plain|e|x]");
    // A kind of its own, so that JUCE keeps its stretch apart from the plain text.
    row.services.getStyles().setSet ("bodyTextKindsBold", { kindList (juce::Colours::orange) });
    row.text->setKindStyle ("e", StyleWrapper (&BaseStyles::bodyTextKindsBold));
    juce::StringArray targets;
    // A second handler on the same text, apart from the one the row installed, so its targets are
    // recorded in a list of their own.
    LinkRegionClickHandler handler (*row.text, [&] (juce::String t) { targets.add (t); });

    const auto manual = row.centreOf (1);
    const auto noTarget = row.centreOf (3);
    const auto otherKind = row.centreOf (5);
    EXPECT_EQ (handler.getRegionAt (manual), std::optional<int> (1));
    EXPECT_EQ (handler.getRegionAt (noTarget), std::optional<int> (3));
    EXPECT_EQ (handler.getRegionAt (otherKind), std::nullopt); // not a link
    EXPECT_EQ (handler.getRegionAt (row.centreOf (0)), std::nullopt);
    EXPECT_EQ (handler.getRegionAt ({ -1, -1 }), std::nullopt);

    // Edges: left and top inclusive, right and bottom exclusive.
    const auto r = row.text->getRunRegions()[1].front();
    EXPECT_EQ (handler.getRegionAt (r.getTopLeft()), std::optional<int> (1));
    EXPECT_NE (handler.getRegionAt ({ r.getRight(), r.getY() }), std::optional<int> (1));
    EXPECT_NE (handler.getRegionAt ({ r.getX(), r.getBottom() }), std::optional<int> (1));

    // Indices -1, 6 and 1000 name no run and must be ignored without failing.
    for (int region : { 1, 3, 5, 0, -1, 6, 1000 })
        handler.regionClicked (region, {});
    // Only the link with a target; a link without one and other runs give nothing.
    EXPECT_EQ (targets, juce::StringArray ({ "https://example.org/manual", "x" }));

    juce::Component control;
    row.window.addAndMakeVisible (control);
    row.window.setMouseCursor (juce::MouseCursor::CrosshairCursor);
    handler.regionStateChanged (1, ControlState::OVER); // no control yet: nothing
    handler.setControl (&control);
    handler.regionStateChanged (1, ControlState::OVER);
    EXPECT_EQ (control.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    handler.regionStateChanged (std::nullopt, ControlState::OVER);
    // Leaving the region puts back the cursor the control takes from the window, set here to a
    // crosshair.
    EXPECT_EQ (control.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CrosshairCursor));

    // Through the control: a click on the link opens its target.
    row.enter (manual);
    // Down and up at one point make a click; the row's own handler gets it and records the target
    // in opened, not in targets.
    row.control.mouseDown (row.at (manual));
    row.control.mouseUp (row.at (manual));
    EXPECT_EQ (row.opened, juce::StringArray ({ "https://example.org/manual" }));
}
} // namespace
} // namespace lullspan::TextElementTest
