#include <gtest/gtest.h>

#include "core/events/Event.h"
#include "screens/support/DialogFixture.h"
#include "screens/support/NoBrowser.h"
#include "texts/Texts.h"
#include "ui/controls/ClickControl.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/elements/Box.h"
#include "ui/elements/LabelElement.h"
#include "ui/names/ElementNames.h"
#include "ui/support/ComponentSearch.h"
#include "ui/support/InkedText.h"
#include "ui/text/TextElement.h"

#include <algorithm>

namespace lullspan::test::LinkFailureDialogTest
{
namespace
{
    void loadBuiltInTexts()
    {
        auto& texts = Texts::instance();
        if (! texts.isLoaded())
            texts.setSource ({ TextSource::BuiltIn, {} }, false);
    }

    const juce::String address ("https://www.example.com/[docs]|x^?product=Lullspan&version=1.1.12");

    juce::String failureTitle()
    {
        return Texts::instance().dialogVisitWebsiteFailed.getTextWithReplacements ({ { "url", "" } })
            .upToFirstOccurrenceOf ("\n", false, false).toUpperCase();
    }

    void openFailure (DialogFixture& f)
    {
        f.initialize();
        f.dialogs->showLinkFailure (address);
    }

    template <typename T>
    std::vector<T*> findAll (juce::Component& root)
    {
        std::vector<T*> found;
        collect (root, found);
        return found;
    }

    // The row of buttons: click controls that are not text rows.
    std::vector<ClickControl*> buttonsOf (juce::Component& overlay)
    {
        auto all = findAll<ClickControl> (overlay);
        all.erase (std::remove_if (all.begin(), all.end(),
                                   [] (ClickControl* c) { return dynamic_cast<RegionClickControl*> (c) != nullptr; }),
                   all.end());
        return all;
    }

    LabelElement* titleOf (juce::Component& overlay)
    {
        for (auto* label : findAll<LabelElement> (overlay))
            if (dynamic_cast<ClickControl*> (label->getParentComponent()) == nullptr)
                return label;
        return nullptr;
    }

// The title of the link failure is too long for one line of the dialog: it
// goes on over a second line, whole, and the rows start below it.
TEST (LinkFailureDialog, TheWholeTitleShowsAboveTheRows)
{
    loadBuiltInTexts();
    DialogFixture f;
    openFailure (f);
    ASSERT_EQ (f.getNumOpen(), 1);
    auto* overlay = f.getOverlay (0);
    auto* title = titleOf (*overlay);
    ASSERT_NE (title, nullptr);
    EXPECT_EQ (title->getText(), failureTitle());

    auto glyphs = title->arrangeGlyphs();
    EXPECT_EQ (inked (glyphs), inked (failureTitle())) << "no character left out, no ellipsis";
    const auto box = glyphs.getBoundingBox (0, -1, false);
    EXPECT_TRUE (title->getLocalBounds().toFloat().expanded (0.01f).contains (box)) << box.toString();
    EXPECT_GT (title->getHeight(), 16) << "more than one line";

    // Inside the panel, above every row and the buttons.
    auto* panel = overlay->getChildComponent (0);
    EXPECT_TRUE (panel->getLocalBounds().contains (title->getBounds()));
    for (auto* row : findAll<RegionClickControl> (*panel))
        EXPECT_GE (panel->getLocalArea (row, row->getLocalBounds()).getY(), title->getBottom());
    for (auto* button : buttonsOf (*overlay))
        EXPECT_GE (panel->getLocalArea (button, button->getLocalBounds()).getY(), title->getBottom());

    // A title that fits keeps its one line and the dialog its height.
    DialogFixture g;
    g.initialize();
    g.dialogs->handleEvent (StringEvent (EventId::Error, "Short title\nA row."));
    ASSERT_EQ (g.getNumOpen(), 1);
    EXPECT_EQ (titleOf (*g.getOverlay (0))->getHeight(), 16);
}

// "OK" and "Copy": copying leaves the dialog open, "OK" closes it.
TEST (LinkFailureDialog, CopyStaysOpenAndOkCloses)
{
    loadBuiltInTexts();
    DialogFixture f;
    openFailure (f);
    ASSERT_EQ (f.getNumOpen(), 1);
    auto buttons = buttonsOf (*f.getOverlay (0));
    ASSERT_EQ (buttons.size(), 2u);
    juce::StringArray captions;
    for (auto* b : buttons)
        captions.add (dynamic_cast<LabelElement*> (b->findElement (ControlElementNames::LABEL))->getText());
    EXPECT_EQ (captions, juce::StringArray ({ "OK", "Copy" }));

    buttons[1]->performClick ({});
    buttons[1]->performClick ({});
    EXPECT_EQ (f.getNumOpen(), 1);
    buttons[0]->performClick ({});
    EXPECT_EQ (f.getNumOpen(), 0);

    // Nothing opens once the layer is gone.
    f.layer.reset();
    f.dialogs->showLinkFailure (address);
    EXPECT_EQ (f.getNumOpen(), 0);
}

// Needs an X display: the test script runs it under Xvfb.
TEST (LinkFailureDialogDisplay, CopyPutsTheAddressOnTheClipboard)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display";
    loadBuiltInTexts();
    NoBrowser noBrowser;
    DialogFixture f;
    f.initialize();
    // As the user meets it: "OK" on the question, and no browser starts.
    f.dialogs->confirmOpenWebsite ("Visit", juce::URL (address));
    ASSERT_EQ (f.getNumOpen(), 1);
    buttonsOf (*f.getOverlay (0)).at (0)->performClick ({});
    ASSERT_EQ (f.getNumOpen(), 1);
    EXPECT_EQ (titleOf (*f.getOverlay (0))->getText(), failureTitle());

    juce::SystemClipboard::copyTextToClipboard ("before");
    buttonsOf (*f.getOverlay (0)).at (1)->performClick ({});
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), juce::URL (address).toString (true));
    EXPECT_EQ (f.getNumOpen(), 1);
}
} // namespace
} // namespace lullspan::test::LinkFailureDialogTest
