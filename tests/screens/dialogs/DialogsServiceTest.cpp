#include <gtest/gtest.h>

#include "screens/support/DialogFixture.h"
#include "screens/support/StubBrowser.h"
#include "screens/links/LinkOpener.h"
#include "texts/Texts.h"
#include "ui/controls/ClickControl.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/elements/LabelElement.h"
#include "ui/names/ElementNames.h"
#include "ui/support/SyntheticMouse.h"
#include "ui/text/EscapeMarkup.h"
#include "ui/text/TextElement.h"

#include <set>

namespace lullspan::test::DialogsServiceTest
{
namespace
{
    void collect (juce::Component& c, std::vector<juce::Component*>& out, const std::function<bool (juce::Component&)>& wanted)
    {
        for (auto* child : c.getChildren())
        {
            if (wanted (*child))
                out.push_back (child);
            collect (*child, out, wanted);
        }
    }

    template <typename T>
    std::vector<T*> findAll (juce::Component& root)
    {
        std::vector<juce::Component*> found;
        collect (root, found, [] (juce::Component& c) { return dynamic_cast<T*> (&c) != nullptr; });
        std::vector<T*> typed;
        for (auto* c : found)
            typed.push_back (dynamic_cast<T*> (c));
        return typed;
    }

    // What the open dialog shows: its title and the texts of its rows.
    struct Shown
    {
        juce::String title;
        juce::StringArray rows;
        juce::Component* panel = nullptr;
        juce::Viewport* viewport = nullptr;
    };

    Shown shown (juce::Component& overlay)
    {
        Shown s;
        s.panel = overlay.getChildComponent (0);
        for (auto* label : findAll<LabelElement> (*s.panel))
            if (dynamic_cast<ClickControl*> (label->getParentComponent()) == nullptr)
                s.title = label->getText();
        for (auto* row : findAll<RegionClickControl> (*s.panel))
            if (auto* text = dynamic_cast<TextElement*> (row->findElement (ControlElementNames::FRONT)))
                s.rows.add (text->getText());
        if (auto viewports = findAll<juce::Viewport> (*s.panel); ! viewports.empty())
            s.viewport = viewports.front();
        return s;
    }

    void loadBuiltInTexts()
    {
        auto& texts = Texts::instance();
        if (! texts.isLoaded())
            texts.setSource ({ TextSource::BuiltIn, {} }, false);
    }

// Error texts split into rows at blank lines only: quote characters mean
// nothing, so an apostrophe cannot swallow later paragraphs.
TEST (DialogsService, ErrorRowsSplitAtBlankLines)
{
    struct Case
    {
        const char* rest;
        juce::StringArray rows;
    };
    const Case cases[] {
        { "", {} },
        { "one paragraph", { "one paragraph" } },
        { "first\n\nsecond", { "first", "second" } },
        { "It's broken\n\nsecond", { "It's broken", "second" } },
        { "say \"hi\n\nthere\" and 'so\n\non", { "say \"hi", "there\" and 'so", "on" } },
        { "two\nlines\n\nnext", { "two\nlines", "next" } },
        { "\nafter an empty line", { "\nafter an empty line" } },
        { "ends empty\n\n", { "ends empty", "" } },
        { "a\n\n\n\nb", { "a", "", "b" } },
        { "a\n\n\nb", { "a", "\nb" } },
        { "\x01 stays", { "\x01 stays" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Dialogs::errorRows (c.rest), c.rows) << juce::String (c.rest).replace ("\n", "\\n");
}

TEST (DialogsService, AnErrorEventBecomesADialogWithOneRowPerParagraph)
{
    DialogFixture f;
    f.initialize();
    f.postError ("Preset failed to load\nThe file's data is damaged.\n\nIt can't be read.");
    ASSERT_EQ (f.getNumOpen(), 1);
    const auto s = shown (*f.getOverlay (0));
    EXPECT_EQ (s.title, "PRESET FAILED TO LOAD");
    EXPECT_EQ (s.rows, juce::StringArray ("The file's data is damaged.", "It can't be read."));
    // The dialog shrinks to its rows: 123 pixels of frame and the list.
    ASSERT_NE (s.viewport, nullptr);
    const auto rows = findAll<RegionClickControl> (*s.viewport);
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_EQ (s.viewport->getViewedComponent()->getHeight(), rows[0]->getHeight() + rows[1]->getHeight() + 2 * 14);
    EXPECT_EQ (s.panel->getHeight(), 123 + s.viewport->getViewedComponent()->getHeight());
}

// Without a line break the text is the title: no rows, and the dialog
// (400 high, held to the 335-pixel layer) shrinks by its whole text area to
// 123, centred in the layer.
TEST (DialogsService, AnErrorWithoutLineBreakShrinksToItsTitle)
{
    DialogFixture f;
    f.initialize();
    f.postError ("Something went wrong");
    ASSERT_EQ (f.getNumOpen(), 1);
    const auto s = shown (*f.getOverlay (0));
    EXPECT_EQ (s.title, "SOMETHING WENT WRONG");
    EXPECT_TRUE (s.rows.isEmpty());
    EXPECT_EQ (s.panel->getHeight(), 123);
    EXPECT_EQ (s.panel->getY(), (335 - 123) / 2);
}

// Twenty rows overflow the text area: the list grows and scrolls, the
// dialog keeps its size, held to the layer's height.
TEST (DialogsService, TwentyErrorRowsScroll)
{
    DialogFixture f;
    f.initialize();
    juce::StringArray paragraphs;
    for (int i = 1; i <= 20; ++i)
        paragraphs.add ("Row " + juce::String (i));
    f.postError ("Many problems\n" + paragraphs.joinIntoString ("\n\n"));
    ASSERT_EQ (f.getNumOpen(), 1);
    const auto s = shown (*f.getOverlay (0));
    EXPECT_EQ (s.rows, paragraphs);
    EXPECT_EQ (s.panel->getHeight(), 335);
    ASSERT_NE (s.viewport, nullptr);
    auto* list = s.viewport->getViewedComponent();
    EXPECT_GT (list->getHeight(), s.viewport->getHeight());
    EXPECT_TRUE (s.viewport->getVerticalScrollBar().isVisible());
    EXPECT_FALSE (s.viewport->getHorizontalScrollBar().isVisible());
    // Rows stacked 14 pixels apart; the list ends at its last row.
    const auto rows = findAll<RegionClickControl> (*list);
    ASSERT_EQ (rows.size(), 20u);
    EXPECT_EQ (rows[1]->getY(), rows[0]->getHeight() + 14);
    EXPECT_EQ (list->getHeight(), rows.back()->getBottom());
}

// A report as the loaders write it ends in a blank line, an empty last row:
// a list of items that scrolls still ends at its last line.
TEST (DialogsService, AScrollingReportEndsAtItsLastLine)
{
    DialogFixture f;
    f.initialize();
    juce::StringArray items;
    for (int i = 1; i <= 20; ++i)
        items.add ("- Legacy program value " + juce::String (i) + " is not a finite number.");
    f.postError ("The settings could not be loaded.\nErrors:\n" + items.joinIntoString ("\n") + "\n\n");
    ASSERT_EQ (f.getNumOpen(), 1);
    const auto s = shown (*f.getOverlay (0));
    EXPECT_EQ (s.rows, juce::StringArray ("Errors:\n" + items.joinIntoString ("\n"), ""));
    ASSERT_NE (s.viewport, nullptr);
    auto* list = s.viewport->getViewedComponent();
    EXPECT_GT (list->getHeight(), s.viewport->getHeight());
    const auto rows = findAll<RegionClickControl> (*list);
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_EQ (rows[1]->getHeight(), 0);
    EXPECT_EQ (list->getHeight(), rows[0]->getBottom());
}

// Long paths wrap, also without a space in them, so that the whole path can
// be read inside the dialog's text column.
TEST (DialogsService, ErrorRowsShowLongPathsWhole)
{
    const juce::String longName = "/home/user/Presets/" + juce::String::repeatedString ("n", 300) + ".fxp";
    const juce::String markedName = "/home/user/Presets/" + juce::String::repeatedString ("odd[x|link|y]^name_", 12) + ".fxp";
    const juce::String spacedName = "/home/user/My Presets/" + juce::String::repeatedString ("Long_Folder_Name-", 10) + "/a.fxp";
    for (const auto& path : { longName, markedName, spacedName })
    {
        SCOPED_TRACE (path);
        DialogFixture f;
        f.initialize();
        f.postError ("Preset failed to load\nThe file " + escapeMarkup (path) + " could not be read.");
        ASSERT_EQ (f.getNumOpen(), 1);
        const auto s = shown (*f.getOverlay (0));
        ASSERT_NE (s.viewport, nullptr);
        auto* list = s.viewport->getViewedComponent();
        const auto rows = findAll<RegionClickControl> (*list);
        ASSERT_EQ (rows.size(), 1u);
        auto* text = dynamic_cast<TextElement*> (rows[0]->findElement (ControlElementNames::FRONT));
        ASSERT_NE (text, nullptr);
        EXPECT_EQ (text->getAttributedText().getText(), "The file " + path + " could not be read.");
        EXPECT_LE (rows[0]->getRight(), list->getWidth());
        text->prepareLayout();
        EXPECT_GE (text->getTextLayout().getNumLines(), 4);
        for (const auto& line : text->getTextLayout())
            EXPECT_LE (line.getLineBoundsX().getEnd(), (float) rows[0]->getWidth() + 0.01f);
    }
}

// Errors posted before the layer exists, or after it went, are held and
// shown when a layer is given.
TEST (DialogsService, HeldErrorsAppearAtInitialize)
{
    DialogFixture f;
    f.postError ("Early\nbefore the editor");
    EXPECT_EQ (f.getNumOpen(), 0);
    EXPECT_EQ (f.factories[0]->getHeldCount(), 1);

    f.initialize();
    f.services.deliverEvents();
    ASSERT_EQ (f.getNumOpen(), 1);
    EXPECT_EQ (shown (*f.getOverlay (0)).title, "EARLY");
    EXPECT_FALSE (f.factories[0]->isCollecting());
    EXPECT_FALSE (f.factories[1]->isCollecting());

    // The layer goes: collecting again, for the next editor.
    f.layer.reset();
    EXPECT_TRUE (f.dialogs->isClosing());
    EXPECT_TRUE (f.factories[0]->isCollecting());
    EXPECT_TRUE (f.factories[1]->isCollecting());
    f.postError ("Late\nwhile closed");
    EXPECT_EQ (f.factories[0]->getHeldCount(), 1);

    f.layer = std::make_unique<BwComponent> (f.services.getProvider());
    f.layer->setBounds (0, 0, 500, 335);
    f.initialize();
    f.services.deliverEvents();
    ASSERT_EQ (f.getNumOpen(), 1);
    EXPECT_EQ (shown (*f.getOverlay (0)).title, "LATE");
}

// Once the layer is gone, the openers and error events do nothing (clean
// under ASan); a service that ends first leaves the layer without a dangling
// listener.
TEST (DialogsService, OpenersDoNothingOnceTheLayerIsGone)
{
    DialogFixture f;
    f.initialize();
    f.layer.reset();
    f.dialogs->showMessage ("Title", "Message", "Hint", "OK");
    f.dialogs->confirmOpenWebsite ("Title", juce::URL ("https://example.com/"));
    f.dialogs->handleEvent (StringEvent (EventId::Error, "Error\nText"));
    EXPECT_EQ (f.dialogs->getLayer(), nullptr);

    // Never initialised: nothing opens either.
    Dialogs unset (f.services.getProvider());
    unset.showMessage ("Title", "Message", "", "OK");
    unset.handleEvent (StringEvent (EventId::Error, "Error"));

    // The service ends while its layer lives on.
    BwComponent otherLayer (f.services.getProvider());
    otherLayer.setBounds (0, 0, 500, 335);
    {
        Dialogs shortLived (f.services.getProvider());
        shortLived.initialize (otherLayer);
        shortLived.showMessage ("Title", "Message", "", "OK");
        EXPECT_EQ (otherLayer.getNumChildComponents(), 1);
    }
    otherLayer.deleteAllChildren();
}

TEST (DialogsService, MessageHeightFollowsTheHint)
{
    struct Case
    {
        const char* hint;
        int height;
    };
    for (const auto& c : { Case { "", 150 }, Case { " \t ", 150 }, Case { "x", 164 }, Case { " more ", 164 } })
    {
        DialogFixture f;
        f.initialize();
        f.dialogs->showMessage ("Update", "A new version is out.", c.hint, "OK");
        ASSERT_EQ (f.getNumOpen(), 1);
        const auto s = shown (*f.getOverlay (0));
        EXPECT_EQ (s.panel->getHeight(), c.height) << "hint '" << c.hint << "'";
        EXPECT_EQ (s.title, "UPDATE");
    }
}

// A message of three lines moves the hint down by two lines and grows the
// dialog by as much.
TEST (DialogsService, LongerMessagesGrowTheDialog)
{
    DialogFixture f;
    f.initialize();
    f.dialogs->showMessage ("Update", "line one\nline two\nline three", "the hint", "OK");
    ASSERT_EQ (f.getNumOpen(), 1);
    const auto s = shown (*f.getOverlay (0));
    const auto rows = findAll<RegionClickControl> (*s.panel);
    ASSERT_EQ (rows.size(), 2u);
    auto* message = dynamic_cast<TextElement*> (rows[0]->findElement (ControlElementNames::FRONT));
    const auto& line = message->getTextLayout().getLine (0);
    const int lineHeight = (int) (line.ascent + line.descent);
    const int extra = rows[0]->getHeight() - lineHeight;
    EXPECT_GE (extra, 2 * lineHeight - 2);
    EXPECT_EQ (rows[1]->getY(), 19 + extra);
    EXPECT_EQ (s.panel->getHeight(), 164 + extra);
}

TEST (DialogsService, WebsitePromptShowsHostAndPathOnly)
{
    loadBuiltInTexts();
    struct Case
    {
        const char* url;
        const char* shown;
    };
    const Case cases[] {
        { "https://www.example.com/some/page?product=x&version=1", "example.com/some/page" },
        { "http://WWW.Example.com/", "WWW.Example.com/" },
        { "https://example.com", "example.com" },
        { "mailto:someone@example.com", "" },
        { "https://example.com/[a|link|evil]^", "example.com/^[a^|link^|evil^]^^" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Dialogs::promptAddress (juce::URL (c.url)), c.shown) << c.url;

    DialogFixture f;
    f.initialize();
    f.dialogs->confirmOpenWebsite ("Visit", juce::URL ("https://www.example.com/[docs]|x"));
    ASSERT_EQ (f.getNumOpen(), 1);
    const auto s = shown (*f.getOverlay (0));
    ASSERT_GE (s.rows.size(), 1);
    EXPECT_EQ (s.rows[0], Texts::instance().dialogVisitWebsitePrompt.getTextWithReplacements (
                              { { "url", "example.com/^[docs^]^|x" } }));
    // The address shows as written: no link and nothing cut off.
    auto* text = dynamic_cast<TextElement*> (findAll<RegionClickControl> (*s.panel)[0]->findElement (ControlElementNames::FRONT));
    for (const auto& run : text->getRuns())
        EXPECT_TRUE (run.kind.isEmpty());
    EXPECT_TRUE (text->getRuns().back().text.endsWith ("example.com/[docs]|x"));
}

// "OK" opens the whole URL, parameters included; Cancel and a closing
// editor open nothing.
TEST (DialogsService, OnlyOkOpensTheWebsite)
{
    loadBuiltInTexts();
    StubBrowser browser;
    const juce::URL url ("https://www.example.com/page?product=Lullspan&version=1.1.12");
    {
        DialogFixture f;
        f.initialize();
        f.dialogs->confirmOpenWebsite ("Visit", url);
        f.dialogs->confirmOpenWebsite ("Visit", url);
        f.dialogs->confirmOpenWebsite ("Visit", url);
        ASSERT_EQ (f.getNumOpen(), 3);
        auto buttonsOf = [&] (int i) { return findAll<ClickControl> (*f.getOverlay (i)); };
        // Buttons are "OK" then "Cancel"; the rows are region click controls too.
        auto cancel = buttonsOf (2);
        cancel.erase (std::remove_if (cancel.begin(), cancel.end(),
                                      [] (ClickControl* c) { return dynamic_cast<RegionClickControl*> (c) != nullptr; }),
                      cancel.end());
        ASSERT_EQ (cancel.size(), 2u);
        cancel[1]->performClick ({});
        auto ok = buttonsOf (0);
        ok.erase (std::remove_if (ok.begin(), ok.end(),
                                  [] (ClickControl* c) { return dynamic_cast<RegionClickControl*> (c) != nullptr; }),
                  ok.end());
        ok[0]->performClick ({});
        EXPECT_EQ (f.getNumOpen(), 1);
    } // the editor closes with one question open

    const auto runs = browser.waitForRuns (2, 500);
    ASSERT_EQ (runs.size(), 1);
    EXPECT_EQ (runs[0][1], url.toString (true));
    EXPECT_TRUE (runs[0][1].contains ("product=Lullspan"));
}

// When no browser can be started, "OK" says so in an error dialog that
// shows the whole address as written, markup characters included, for the
// user to copy.
TEST (DialogsService, OkWithoutABrowserShowsTheAddressInAnError)
{
    loadBuiltInTexts();
    const char* old = std::getenv ("PATH");
    const juce::String oldPath = old != nullptr ? old : "";
    ::setenv ("PATH", "/nonexistent-lullspan-dir", 1);

    const juce::String address ("https://www.example.com/[docs]|x^?product=Lullspan&version=1.1.12");
    for (const int button : { 0, 1 })
    {
        DialogFixture f;
        f.initialize();
        f.dialogs->confirmOpenWebsite ("Visit", juce::URL (address));
        ASSERT_EQ (f.getNumOpen(), 1);
        auto buttons = findAll<ClickControl> (*f.getOverlay (0));
        buttons.erase (std::remove_if (buttons.begin(), buttons.end(),
                                       [] (ClickControl* c) { return dynamic_cast<RegionClickControl*> (c) != nullptr; }),
                       buttons.end());
        ASSERT_EQ (buttons.size(), 2u);
        buttons[(size_t) button]->performClick ({});

        if (button == 1)
        {
            EXPECT_EQ (f.getNumOpen(), 0) << "Cancel reports nothing";
            continue;
        }

        ASSERT_EQ (f.getNumOpen(), 1);
        const auto s = shown (*f.getOverlay (0));
        const auto expected = Texts::instance().dialogVisitWebsiteFailed.getTextWithReplacements ({ { "url", "" } });
        EXPECT_TRUE (s.title.equalsIgnoreCase (expected.upToFirstOccurrenceOf ("\n", false, false))) << s.title;
        juce::String shownText;
        for (auto* row : findAll<RegionClickControl> (*s.panel))
            if (auto* text = dynamic_cast<TextElement*> (row->findElement (ControlElementNames::FRONT)))
                for (const auto& run : text->getRuns())
                    shownText << run.text;
        EXPECT_TRUE (shownText.contains (juce::URL (address).toString (true))) << shownText;
    }

    ::setenv ("PATH", oldPath.toRawUTF8(), 1);
}

// Links in a row go to the dialog's opener; without one they do nothing.
TEST (DialogsService, LinksInRowsGoToTheOpener)
{
    for (const bool withOpener : { true, false })
    {
        DialogFixture f;
        StandInWindow window ({ 0, 0, 500, 335 });
        window.addAndMakeVisible (f.root);
        f.initialize();
        juce::StringArray opened;
        f.dialogs->urlOpener = withOpener ? std::function<void (const juce::String&)> (
                                                [&opened] (const juce::String& url) { opened.add (url); })
                                          : nullptr;
        f.dialogs->showMessage ("Links", "[Click here|link|https://example.com/target] to go", "", "OK");
        ASSERT_EQ (f.getNumOpen(), 1);
        auto* row = findAll<RegionClickControl> (*f.getOverlay (0)).front();
        auto* text = dynamic_cast<TextElement*> (row->findElement (ControlElementNames::FRONT));
        text->prepareLayout();
        ASSERT_FALSE (text->getRunRegions().empty());
        ASSERT_FALSE (text->getRunRegions()[0].empty());
        const auto at = text->getRunRegions()[0][0].getCentre().toFloat();
        const auto pen = penSource();
        row->mouseEnter (eventAt (*row, at, pen));
        row->mouseMove (eventAt (*row, at, pen));
        row->performClick ({});
        EXPECT_EQ (opened, withOpener ? juce::StringArray ("https://example.com/target") : juce::StringArray());
        EXPECT_EQ (f.getNumOpen(), 1); // a link click does not close the dialog
    }
}
} // namespace
} // namespace lullspan::test::DialogsServiceTest
