/*
 * Tests for the system information dialog, which lays a report tree out as titled sections of name
 * and value rows in a scrolling list and copies the same tree as tab-aligned text. The helpers
 * build report trees: a root node whose child nodes are sections, each with an optional title
 * property and one property per row. Most tests go through open, which initializes the fixture's
 * Dialogs service and then asks openFor for a dialog sized for a 500 by 335 editor. The tests then
 * read the dialog's panel, viewport, list and per-section rows to check size, layout, wrapping,
 * hit testing, the copied text and what the buttons do.
 */
#include <gtest/gtest.h>

#include "screens/dialogs/SystemInformationDialog.h"
#include "screens/support/DialogFixture.h"
#include "ui/controls/ClickControl.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/elements/Box.h"
#include "ui/names/ElementNames.h"
#include "ui/text/TextElement.h"

namespace lullspan::test::SystemInformationDialogTest
{
namespace
{
    // The dialog reads a section's title from this property; a node without it shows no title row,
    // as SectionWithoutTitleListsItsRows checks.
    const juce::Identifier title ("SectionTitle");

    // Each row becomes a property named after the row, so a repeated name overwrites the earlier
    // value rather than adding a row; the tests rely on rows keeping the order they were given.
    juce::ValueTree section (const juce::String& name, std::initializer_list<std::pair<const char*, juce::var>> rows,
                             bool titled = true)
    {
        juce::ValueTree node ("Section");
        // An untitled section gets no title property at all, not an empty one.
        if (titled)
            node.setProperty (title, name, nullptr);
        // Names are read as UTF-8 so that accented names become their characters before being
        // turned into identifiers.
        for (const auto& [rowName, value] : rows)
            node.setProperty (juce::Identifier (juce::String::fromUTF8 (rowName)), value, nullptr);
        return node;
    }

    // The root's title is not part of the copied text: report ({}) copies as an empty string.
    juce::ValueTree report (std::initializer_list<juce::ValueTree> sections)
    {
        juce::ValueTree root ("Section");
        root.setProperty (title, "System Information", nullptr);
        for (const auto& s : sections)
            root.appendChild (s, nullptr);
        return root;
    }

    // A report as long as the product's: six sections of seven rows.
    juce::ValueTree longReport()
    {
        // This root has no title, yet the dialog still shows "SYSTEM INFORMATION", so the shown
        // title does not come from the tree's root.
        juce::ValueTree root ("Section");
        for (int s = 0; s < 6; ++s)
        {
            juce::ValueTree node ("Section");
            node.setProperty (title, "Section " + juce::String (s), nullptr);
            // Six titles plus 42 name and value pairs are far taller than the 162-pixel text area,
            // so the list must scroll.
            for (int r = 0; r < 7; ++r)
                node.setProperty ("Row" + juce::String (r), "Value " + juce::String (r), nullptr);
            root.appendChild (node, nullptr);
        }
        return root;
    }

    // What a text row shows once its markup is read.
    juce::String shownText (RegionClickControl* row)
    {
        // The attributed text is the text after markup has been read, so it shows whether markup
        // characters came through as written.
        auto* text = dynamic_cast<TextElement*> (row->findElement (ControlElementNames::FRONT));
        return text != nullptr ? text->getAttributedText().getText() : juce::String ("<no text>");
    }

    // openFor returns nullptr once the layer is gone, as the end of
    // OkClosesCopyStaysAndNeitherCallsTheCallback checks, so callers assert on the pointer.
    SystemInformationDialog* open (DialogFixture& f, const juce::ValueTree& tree)
    {
        f.initialize();
        return SystemInformationDialog::openFor (*f.dialogs, { 500, 335 }, tree);
    }

TEST (SystemInformationDialog, SizeFollowsTheEditorsDefaultSize)
{
    struct Case
    {
        juce::Point<int> editor, dialog;
    };
    // The dialog is the editor less 50 pixels each way, capped at 800 by 400: 500 by 335 gives 450
    // by 285, 700 by 300 gives 650 by 250, and 1000 by 600 or 2000 by 2000 give 800 by 400.
    for (const auto& c : { Case { { 500, 335 }, { 450, 285 } }, Case { { 1000, 600 }, { 800, 400 } },
                           Case { { 700, 300 }, { 650, 250 } }, Case { { 2000, 2000 }, { 800, 400 } } })
        EXPECT_EQ (SystemInformationDialog::sizeFor (c.editor), c.dialog) << c.editor.toString();
}

TEST (SystemInformationDialog, LongReportScrollsInTheProductsDialog)
{
    DialogFixture f;
    auto* dialog = open (f, longReport());
    ASSERT_NE (dialog, nullptr);
    ASSERT_EQ (f.getNumOpen(), 1);
    EXPECT_EQ (dialog->getTitle(), "SYSTEM INFORMATION");
    // Centred in the 500 by 335 layer: (500 - 450) / 2 = 25 and (335 - 285) / 2 = 25.
    EXPECT_EQ (dialog->getPanel()->getBounds(), juce::Rectangle<int> (25, 25, 450, 285));

    auto* viewport = dialog->getViewport();
    // The scroll bar's thickness is read from the viewport rather than fixed, and the content and
    // viewport widths add it to the 400-pixel list.
    const int bar = viewport->getScrollBarThickness();
    // The text area is 400 wide plus the scroll bar's strip and 162 high.
    EXPECT_EQ (dialog->getContent()->getBounds(), juce::Rectangle<int> (25, 58, 400 + bar, 162));
    EXPECT_EQ (viewport->getBounds(), juce::Rectangle<int> (0, 0, 400 + bar, 162));
    EXPECT_EQ (dialog->getList()->getWidth(), 400);
    EXPECT_GT (dialog->getList()->getHeight(), 162);
    EXPECT_TRUE (viewport->getVerticalScrollBar().isVisible());

    // Rows: title, then names at x 30 and values in one column after the
    // widest name and the 10-pixel gap; 14 pixels after each section.
    const auto& sections = dialog->getSections();
    ASSERT_EQ (sections.size(), 6u);
    // y follows the expected top of the next row in list coordinates, walking the sections in
    // order.
    int y = 0;
    for (const auto& s : sections)
    {
        ASSERT_NE (s.titleRow, nullptr);
        EXPECT_EQ (s.titleRow->getPosition(), juce::Point<int> (0, y));
        y += s.titleRow->getHeight();
        int nameWidth = 0;
        for (auto* name : s.nameRows)
            nameWidth = juce::jmax (nameWidth, name->getWidth());
        ASSERT_EQ (s.nameRows.size(), 7u);
        ASSERT_EQ (s.valueRows.size(), 7u);
        for (size_t i = 0; i < s.nameRows.size(); ++i)
        {
            EXPECT_EQ (s.nameRows[i]->getPosition(), juce::Point<int> (30, y));
            EXPECT_EQ (s.valueRows[i]->getPosition(), juce::Point<int> (30 + nameWidth + 10, y));
            y += s.valueRows[i]->getHeight();
        }
        // The 14-pixel gap follows every section, the last included, so the list's height ends
        // with it.
        y += 14;
    }
    EXPECT_EQ (dialog->getList()->getHeight(), y);
    EXPECT_EQ (shownText (sections[2].titleRow), "Section 2");
    EXPECT_EQ (shownText (sections[2].nameRows[3]), "Row3:");
    EXPECT_EQ (shownText (sections[2].valueRows[3]), "Value 3");
}

// Where no row lies, between two sections or right of a short value, the
// pointer is still over the list (not the dimming box under the dialog), so
// the wheel turned there reaches the viewport as it does over a row.
TEST (SystemInformationDialog, TheGapsOfTheListAreTheLists)
{
    DialogFixture f;
    auto* dialog = open (f, longReport());
    ASSERT_NE (dialog, nullptr);
    auto* list = dialog->getList();
    const auto& sections = dialog->getSections();
    const auto& first = sections.at (0);
    const auto* value = first.valueRows.at (0);
    // Three points with no row under them: midway between the first two sections, 10 pixels right
    // of a short value, and near the right edge beside a title.
    const juce::Point<int> gaps[] {
        { list->getWidth() / 2, (first.valueRows.back()->getBottom() + sections.at (1).titleRow->getY()) / 2 },
        { value->getRight() + 10, value->getBounds().getCentreY() },
        { list->getWidth() - 2, first.titleRow->getBounds().getCentreY() },
    };
    for (const auto& p : gaps)
    {
        SCOPED_TRACE (p.toString());
        ASSERT_LT (p.x, list->getWidth());
        for (auto* row : list->getChildren())
            ASSERT_FALSE (row->getBounds().contains (p));
        // The hit test must land on the list itself, not on a component below the dialog, for
        // wheel events in the gaps to reach the viewport.
        const auto inRoot = f.root.getLocalPoint (list, p);
        EXPECT_EQ (f.root.getComponentAt (inRoot), list);
        EXPECT_TRUE (dialog->getViewport()->isParentOf (f.root.getComponentAt (inRoot)));
    }
}

TEST (SystemInformationDialog, ShortReportShrinksAndStaysCentred)
{
    DialogFixture f;
    auto* dialog = open (f, report ({ section ("Build", { { "Hash", "abc" } }) }));
    ASSERT_NE (dialog, nullptr);
    const auto& s = dialog->getSections().at (0);
    // One title row, one line of name and value, and the section's trailing 14-pixel gap.
    const int rows = s.titleRow->getHeight() + s.valueRows.at (0)->getHeight() + 14;
    EXPECT_EQ (dialog->getList()->getHeight(), rows);
    EXPECT_EQ (dialog->getViewport()->getHeight(), rows);
    // The panel shrinks by the unused part of the 162-pixel area and moves down by half of it:
    // were rows 50, shrink would be 112, giving a panel at y 81 and 173 high.
    const int shrink = 162 - rows;
    EXPECT_EQ (dialog->getPanel()->getBounds(), juce::Rectangle<int> (25, 25 + shrink / 2, 450, 285 - shrink));
    EXPECT_FALSE (dialog->getViewport()->getVerticalScrollBar().isVisible());
}

TEST (SystemInformationDialog, TextsFromOutsideAreShownAsWritten)
{
    DialogFixture f;
    // Host names, values and titles may hold the characters of the markup.
    auto* dialog = open (f, report ({ section ("Host [x|link|http://a]", { { "Name [a]", "C:\\x|y^z [b|link|c]" } }) }));
    ASSERT_NE (dialog, nullptr);
    const auto& s = dialog->getSections().at (0);
    EXPECT_EQ (shownText (s.titleRow), "Host [x|link|http://a]");
    EXPECT_EQ (shownText (s.nameRows.at (0)), "Name [a]:");
    EXPECT_EQ (shownText (s.valueRows.at (0)), "C:\\x|y^z [b|link|c]");
}

TEST (SystemInformationDialog, SectionWithoutTitleListsItsRows)
{
    DialogFixture f;
    // The first section has no title property; the second has a title but no rows.
    auto* dialog = open (f, report ({ section ({}, { { "A", "1" }, { "B", "2" } }, false),
                                      section ("Empty", {}) }));
    ASSERT_NE (dialog, nullptr);
    const auto& sections = dialog->getSections();
    ASSERT_EQ (sections.size(), 2u);
    EXPECT_EQ (sections[0].titleRow, nullptr);
    // Without a title row the section's first name starts at the top of the list.
    EXPECT_EQ (sections[0].nameRows.at (0)->getY(), 0);
    const int afterRows = sections[0].valueRows[0]->getHeight() + sections[0].valueRows[1]->getHeight() + 14;
    // A section without rows is its title and the gap.
    ASSERT_NE (sections[1].titleRow, nullptr);
    EXPECT_TRUE (sections[1].nameRows.empty());
    EXPECT_EQ (sections[1].titleRow->getY(), afterRows);
    EXPECT_EQ (dialog->getList()->getHeight(), afterRows + sections[1].titleRow->getHeight() + 14);
}

TEST (SystemInformationDialog, NoRowsOverlapAndLongValuesWrapInTheTextColumn)
{
    // A hash with no spaces, a long path with no spaces and a sentence of words, each wider than
    // the value column.
    const juce::String hash ("3f9a1c0d5e7b2a4968f1c3e5d7b9a0c2e4f6a8b0c1d2e3f4a5b6c7d8e9f0a1b2");
    const juce::String path ("/home/someone/.vst3/" + juce::String::repeatedString ("Lullspan", 12) + ".vst3/Contents");
    const juce::String words ("a value of many words that is longer than the value column is wide, so that it wraps");
    DialogFixture f;
    auto* dialog = open (f, report ({ section ("System", { { "Language", "de" }, { "Region", "" }, { "Memory", "16 GB" } }),
                                      section ("Build", { { "Hash", hash }, { "Path", path }, { "Text", words },
                                                          { "Empty", "" } }) }));
    ASSERT_NE (dialog, nullptr);

    std::vector<RegionClickControl*> rows;
    for (const auto& s : dialog->getSections())
    {
        rows.push_back (s.titleRow);
        rows.insert (rows.end(), s.nameRows.begin(), s.nameRows.end());
        rows.insert (rows.end(), s.valueRows.begin(), s.valueRows.end());
    }
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_FALSE (rows[i]->getBounds().intersects (rows[j]->getBounds()))
                << shownText (rows[i]) << " / " << shownText (rows[j]);

    // An empty value keeps its name's line: the next name starts below it.
    const auto& system = dialog->getSections().at (0);
    // Region's value is empty, yet its line still takes height, so Memory sits below it.
    EXPECT_GE (system.nameRows.at (2)->getY(), system.nameRows.at (1)->getBottom());
    EXPECT_GT (system.nameRows.at (1)->getHeight(), 0);

    // Whole values, each within the text column (clear of the scroll bar's
    // strip), the long ones on several lines.
    const auto& build = dialog->getSections().at (1);
    const int listWidth = dialog->getList()->getWidth();
    const juce::String expected[] = { hash, path, words, {} };
    for (size_t i = 0; i < build.valueRows.size(); ++i)
    {
        auto* row = build.valueRows[i];
        SCOPED_TRACE (expected[i]);
        EXPECT_EQ (shownText (row), expected[i]);
        // The list is 400 wide and the scroll bar sits outside it, so staying within the list
        // keeps values clear of the bar.
        EXPECT_LE (row->getRight(), listWidth);
        auto* text = dynamic_cast<TextElement*> (row->findElement (ControlElementNames::FRONT));
        ASSERT_NE (text, nullptr);
        text->prepareLayout();
        for (const auto& line : text->getTextLayout())
            EXPECT_LE (line.getLineBoundsX().getEnd(), (float) row->getWidth() + 0.01f);
        if (expected[i].isNotEmpty())
        {
            // Only the non-empty values must wrap to more than the single line of their name.
            EXPECT_GT (row->getHeight(), build.nameRows[i]->getHeight());
        }
    }
}

TEST (SystemInformationDialog, CopiedTextAlignsValuesOnTabStops)
{
    struct Case
    {
        const char* name;
        juce::ValueTree tree;
        juce::String text;
    };
    const Case cases[] {
        // maxLength 18, three stops: every value starts in column 24.
        { "tab stops",
          report ({ section ("Build", { { "Hash", "abc" }, { "Architecture", "x86_64" }, { "Timestamp", "t" } }) }),
          "Build\n    Hash:\t\tabc\n    Architecture:\tx86_64\n    Timestamp:\t\tt\n" },
        // Characters, not bytes: "Lautstärke" is ten characters and eleven
        // bytes long; counted in bytes, "Zoom" would get a second tab.
        { "accented names", report ({ section ("UI", { { "Lautst\xc3\xa4rke", "1" }, { "Zoom", "100%" } }) }),
          juce::String::fromUTF8 ("UI\n    Lautst\xc3\xa4rke:\t1\n    Zoom:\t100%\n") },
        { "no rows", report ({ section ("CPU", {}) }), "CPU\n" },
        { "no title", report ({ section ({}, { { "A", "1" } }, false) }), "    A:\t1\n" },
        { "two sections", report ({ section ("S1", { { "LongerName12", "v" } }), section ("S2", { { "N", "w" } }) }),
          "S1\n    LongerName12:\tv\n\nS2\n    N:\tw\n" },
        { "empty report", report ({}), "" },
    };
    // Tabs are counted per section: in the two-section case "    N:" is 6 characters and one tab
    // reaches column 8, not the 24 of the first section.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // reportText works on the tree alone, without opening a dialog.
        EXPECT_EQ (SystemInformationDialog::reportText (c.tree), c.text);
    }
}

TEST (SystemInformationDialog, OkClosesCopyStaysAndNeitherCallsTheCallback)
{
    DialogFixture f;
    f.initialize();
    int calls = 0;
    // Built by hand so that a callback can be passed to openWithCallback and its calls counted;
    // the provider and layer are set before it opens.
    auto* dialog = new SystemInformationDialog (450, 285, "SYSTEM INFORMATION", { "OK", "Copy" },
                                                report ({ section ("Build", { { "Hash", "abc" } }) }));
    dialog->provider = &f.services.getProvider();
    dialog->parent = f.layer.get();
    dialog->openWithCallback ([&] (const int&) { ++calls; });
    ASSERT_EQ (f.getNumOpen(), 1);

    // The weak reference turns null when the dialog is deleted, which shows whether a button only
    // closed the view or destroyed the dialog.
    juce::WeakReference<AbstractDialog> alive (dialog);
    // Index 1 is Copy, called twice directly: the dialog stays open and alive each time.
    dialog->onButton (dialog->getButtons().at (1), 1);
    dialog->onButton (dialog->getButtons().at (1), 1);
    EXPECT_EQ (f.getNumOpen(), 1);
    EXPECT_NE (alive.get(), nullptr);

    // OK closes and deletes the dialog, and neither button reaches the callback.
    dialog->getButtons().at (0)->performClick ({});
    EXPECT_EQ (f.getNumOpen(), 0);
    EXPECT_EQ (alive.get(), nullptr);
    EXPECT_EQ (calls, 0);

    // The layer going away closes an open one without a call either.
    auto* second = SystemInformationDialog::openFor (*f.dialogs, { 500, 335 }, report ({}));
    ASSERT_NE (second, nullptr);
    juce::WeakReference<AbstractDialog> secondAlive (second);
    // Resetting the layer closes the open dialog, and openFor then declines to open another.
    f.layer.reset();
    EXPECT_EQ (secondAlive.get(), nullptr);
    EXPECT_EQ (SystemInformationDialog::openFor (*f.dialogs, { 500, 335 }, report ({})), nullptr);
}

// Needs an X display: the test script runs it under Xvfb.
TEST (SystemInformationDialogDisplay, CopyPutsTheReportOnTheClipboard)
{
    // The system clipboard needs a display, so the test is skipped without one.
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display";
    DialogFixture f;
    const auto tree = report ({ section ("Build", { { "Hash", "abc" }, { "Architecture", "x86_64" } }),
                                section ("UI", { { "Gr\xc3\xb6\xc3\x9f" "e", "1" } }) });
    auto* dialog = open (f, tree);
    ASSERT_NE (dialog, nullptr);
    juce::SystemClipboard::copyTextToClipboard ("before");
    dialog->getButtons().at (1)->performClick ({});
    // Copy replaces the earlier clipboard text with exactly the report text and leaves the dialog
    // open.
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), SystemInformationDialog::reportText (tree));
    EXPECT_EQ (f.getNumOpen(), 1);
}
} // namespace
} // namespace lullspan::test::SystemInformationDialogTest
