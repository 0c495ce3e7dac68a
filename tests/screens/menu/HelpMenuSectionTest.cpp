/*
 * Tests HelpMenuSection, the help entries of the main menu. HelpFixture registers a cache, look
 * and feel, fixed web-link parameters and a system-information service before initialising its
 * dialog layer. A Screen value supplies the optional help screen, the editor size, the product
 * info and a callback for the latest update message. The section turns these into entries whose
 * texts and actions are read anew on each call to entries(), and fill puts them into a
 * CallbackPopupMenu. The tests cover which entries appear in each state, what each action does,
 * how links reach a recorder or a stub browser, the failure dialog when no browser exists, and
 * registration in the builder's help section.
 */
#include <gtest/gtest.h>

#include "core/product/ProductInfo.h"
#include "online/ProductInformationProvider.h"
#include "online/ReportableAudio.h"
#include "online/SystemInformationService.h"
#include "screens/dialogs/SystemInformationDialog.h"
#include "screens/menu/HelpMenuSection.h"
#include "screens/support/DialogFixture.h"
#include "screens/support/NoBrowser.h"
#include "screens/support/StubBrowser.h"
#include "texts/TextSource.h"
#include "texts/Texts.h"
#include "ui/menu/BwLookAndFeel.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/svg/UiCache.h"
#include "ui/menu/MenuHeaderItem.h"
#include "ui/controls/ClickControl.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/elements/LabelElement.h"
#include "ui/names/ElementNames.h"
#include "ui/text/TextElement.h"

namespace lullspan::test::HelpMenuSectionTest
{
namespace
{
    struct Audio : ReportableAudio
    {
        // Fixed tempo and sample rate for the system-information service to report.
        double getPublishedTempo() const override { return 120.0; }
        double getPublishedSampleRate() const override { return 48000.0; }
    };

    // Fixed web-link parameters, so that the expected URLs are known.
    struct FixedLinkParameters : ProductInformationProvider
    {
        WebParameters describeWebLink() const override
        {
            // The expected tutorial URLs carry these three pairs as query parameters.
            return { { "product", "Lullspan" }, { "system", "Linux" }, { "version", "1.1.12" } };
        }
    };

    // The built-in texts, as a product instance loads them: this file's tests
    // may run before any test of the suite that creates one.
    Texts& loadedTexts()
    {
        auto& texts = Texts::instance();
        // The texts are loaded only if nothing has loaded them yet, so a shared instance that is
        // already loaded is left as it is.
        if (! texts.isLoaded())
            texts.setSource ({ TextSource::BuiltIn, {} }, false);
        return texts;
    }

    struct HelpFixture : DialogFixture
    {
        HelpFixture()
        {
            loadedTexts();
            const auto& p = services.getProvider();
            p.addService (ServiceDomain::Editor, std::make_unique<UiCache>());
            p.addService (ServiceDomain::Editor, std::make_unique<BwLookAndFeel> (p));
            p.addService<ProductInformationProvider> (ServiceDomain::Shared, std::make_unique<FixedLinkParameters>());
            p.addService (ServiceDomain::Shared, std::make_unique<SystemInformationService> (p, audio));
            initialize();
            // The help screen starts hidden so a test can see its menu entry show it.
            helpScreen.setVisible (false);
        }

        HelpMenuSection::Screen screen (bool withHelpScreen)
        {
            HelpMenuSection::Screen s;
            // Without a help screen the pointer stays unset. The update message is read through
            // the lambda each time it is needed, so a later change to lastMessage changes the
            // entries.
            if (withHelpScreen)
                s.helpScreen = &helpScreen;
            s.editorDefaultSize = { 500, 335 };
            s.lastUpdateMessage = [this] { return lastMessage; };
            s.productInfo = &info;
            return s;
        }

        HelpMenuSection section (HelpMenuSection::Screen s)
        {
            // Opened links go to a recorder instead of a browser. A section built without this
            // third argument uses the editor's opener, as a later test shows.
            return HelpMenuSection (services.getProvider(), std::move (s),
                                    [this] (const juce::String& url) { opened.add (url); });
        }

        juce::StringArray texts (const HelpMenuSection& s)
        {
            juce::StringArray list;
            for (const auto& entry : s.entries())
                list.add (entry.text);
            return list;
        }

        // The screen points at these members, so a section must not outlive its fixture.
        Audio audio;
        juce::Component helpScreen;
        ProductInfo info;
        juce::String lastMessage;
        juce::StringArray opened;
    };

    juce::String tutorialsText() { return loadedTexts().mainMenuOpenWebTutorials.getText(); }

TEST (HelpMenuSection, ListsTheEntriesTheStateCallsFor)
{
    struct Case
    {
        const char* name;
        bool helpScreen;
        bool customHelp;
        const char* tutorials;
        const char* update;
        const char* message;
        juce::StringArray expected;
    };
    const auto tutorials = tutorialsText();
    // An update URL with no message gives "Check for Updates" with the version, and a message
    // replaces it with "Update Available", even without links. An empty tutorials URL drops that
    // entry. A help screen wins over a custom action, and a custom action alone gives "Show Help".
    const Case cases[] {
        { "product", true, false, "https://example.org/tutorials", "https://example.org/update?v=1.1.12", "",
          { "Show Help Screen", tutorials, "Check for Updates (1.1.12)", "System Information" } },
        { "update message", true, false, "https://example.org/tutorials", "https://example.org/update", "New!",
          { "Show Help Screen", tutorials, "Update Available", "System Information" } },
        { "no links, no message", true, false, "", "", "", { "Show Help Screen", "System Information" } },
        { "message without links", true, false, "", "", "New!",
          { "Show Help Screen", "Update Available", "System Information" } },
        { "help screen wins over a custom action", true, true, "", "", "", { "Show Help Screen", "System Information" } },
        { "custom action", false, true, "", "", "", { "Show Help", "System Information" } },
        { "no help at all", false, false, "", "", "", { "System Information" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HelpFixture f;
        f.info.tutorialsUrl = c.tutorials;
        f.info.updateUrl = c.update;
        f.lastMessage = c.message;
        auto s = f.screen (c.helpScreen);
        if (c.customHelp)
            s.customHelpAction = [] {};
        const auto section = f.section (std::move (s));
        EXPECT_EQ (f.texts (section), c.expected);

        // The same entries in the menu, enabled and not ticked, after the
        // builder's leading spacer.
        CallbackPopupMenu menu (f.services.getProvider(), StyleWrapper());
        section.fill (menu);
        juce::StringArray listed;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            // Header items carry no callback and are left out of the comparison.
            if (isMenuHeaderItem (item))
                continue;
            // "Update Available" is a rich item: its text leads with the
            // markup of its icon (the update marker), the others are plain.
            auto text = item.text;
            if (text.endsWith ("Update Available"))
            {
                EXPECT_TRUE (text.startsWith ("#{")) << text;
                text = text.fromFirstOccurrenceOf ("}", false, false);
            }
            listed.add (text);
            EXPECT_TRUE (item.isEnabled) << item.text;
            EXPECT_FALSE (item.isTicked) << item.text;
        }
        EXPECT_EQ (listed, c.expected);
        // There is one callback for each entry and none for the headers.
        EXPECT_EQ (menu.getNumCallbacks(), c.expected.size());
    }
}

TEST (HelpMenuSection, EntriesReadTheStateEachTimeTheMenuOpens)
{
    HelpFixture f;
    f.info.updateUrl = "https://example.org/update";
    const auto section = f.section (f.screen (true));
    EXPECT_TRUE (f.texts (section).contains ("Check for Updates (1.1.12)"));
    // Only lastMessage changes, yet the same section now lists different entries.
    f.lastMessage = "A new version.";
    EXPECT_TRUE (f.texts (section).contains ("Update Available"));
    EXPECT_FALSE (f.texts (section).contains ("Check for Updates (1.1.12)"));
}

TEST (HelpMenuSection, EveryEntryDoesWhatItSays)
{
    HelpFixture f;
    f.info.tutorialsUrl = "https://example.org/tutorials";
    f.info.updateUrl = "https://example.org/update/1.1.12";
    const auto section = f.section (f.screen (true));
    // Runs the first entry whose text matches and returns false if no entry does.
    auto run = [&] (const juce::String& text)
    {
        for (const auto& entry : section.entries())
        {
            if (entry.text == text)
            {
                entry.action();
                return true;
            }
        }
        return false;
    };

    // The help screen is shown, not toggled.
    ASSERT_TRUE (run ("Show Help Screen"));
    EXPECT_TRUE (f.helpScreen.isVisible());
    ASSERT_TRUE (run ("Show Help Screen"));
    EXPECT_TRUE (f.helpScreen.isVisible());

    // The tutorials carry the web-link parameters; the update page is opened
    // as given. Both only through the opener, without a prompt.
    ASSERT_TRUE (run (tutorialsText()));
    ASSERT_TRUE (run ("Check for Updates (1.1.12)"));
    // The tutorials URL gains the three fixed parameters as a query string, while the update URL
    // is passed through unchanged.
    EXPECT_EQ (f.opened, juce::StringArray ({ "https://example.org/tutorials?product=Lullspan&system=Linux&version=1.1.12",
                                              "https://example.org/update/1.1.12" }));
    EXPECT_EQ (f.getNumOpen(), 0);

    ASSERT_TRUE (run ("System Information"));
    ASSERT_EQ (f.getNumOpen(), 1);
    // The system-information panel, 450 x 285 for this editor size.
    EXPECT_EQ (f.getOverlay (0)->getChildComponent (0)->getBounds(), juce::Rectangle<int> (25, 25, 450, 285));

    // The update message in a "New Update" dialog.
    f.lastMessage = "Version 2 is out.";
    ASSERT_TRUE (run ("Update Available"));
    EXPECT_EQ (f.getNumOpen(), 2);

    // Nothing opens once the dialog layer is gone.
    f.layer.reset();
    ASSERT_TRUE (run ("System Information"));
    ASSERT_TRUE (run ("Update Available"));
}

TEST (HelpMenuSection, HelpScreenGoneListsNoHelpScreen)
{
    HelpFixture f;
    auto helpScreen = std::make_unique<juce::Component>();
    auto s = f.screen (false);
    // The help screen is set here so that the test controls its lifetime.
    s.helpScreen = helpScreen.get();
    const auto section = f.section (std::move (s));
    const auto entries = section.entries();
    ASSERT_EQ (entries.front().text, "Show Help Screen");
    helpScreen.reset();
    // This action was kept from before the screen was destroyed and still runs. The next listing
    // then leaves out the help entry.
    entries.front().action(); // the screen went after the menu was built
    EXPECT_EQ (f.texts (section), juce::StringArray ({ "System Information" }));
}

TEST (HelpMenuSection, LinksGoThroughTheEditorsOpenerByDefault)
{
    StubBrowser browser;
    HelpFixture f;
    f.info.tutorialsUrl = "https://example.org/t";
    f.info.updateUrl = "javascript:alert(1)"; // refused by the opener
    // No opener is passed, so links go through the editor's opener to the stub browser.
    const HelpMenuSection section (f.services.getProvider(), f.screen (false));
    for (const auto& entry : section.entries())
    {
        // System Information is skipped because it would open a dialog rather than a link.
        if (entry.text != "System Information")
            entry.action();
    }
    // Only the tutorials run arrives, because the opener refuses the update URL.
    const auto runs = browser.waitForRuns (1);
    ASSERT_EQ (runs.size(), 1);
    EXPECT_EQ (runs[0], juce::StringArray ({ "1", "https://example.org/t?product=Lullspan&system=Linux&version=1.1.12" }));
}

// Without a browser, the tutorials and the update page each say so in the
// link failure: the whole address as written, and "OK" and "Copy".
TEST (HelpMenuSection, ALinkThatNoBrowserOpensIsReported)
{
    NoBrowser noBrowser;
    // The failure text with an empty url. Its first line, upper-cased, is the dialog title.
    const auto failed = Texts::instance().dialogVisitWebsiteFailed.getTextWithReplacements ({ { "url", "" } });
    const auto title = failed.upToFirstOccurrenceOf ("\n", false, false).toUpperCase();
    struct Case
    {
        juce::String entry;
        juce::String url;
    };
    const Case cases[] {
        { tutorialsText(), "https://example.org/t?product=Lullspan&system=Linux&version=1.1.12" },
        { "Check for Updates (1.1.12)", "https://example.org/update/[1.1.12]|x" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.entry);
        HelpFixture f;
        f.info.tutorialsUrl = "https://example.org/t";
        // Brackets and a bar in the update URL check that the address is shown exactly as written.
        f.info.updateUrl = "https://example.org/update/[1.1.12]|x";
        const HelpMenuSection section (f.services.getProvider(), f.screen (false));
        bool ran = false;
        for (const auto& entry : section.entries())
            if (entry.text == c.entry)
            {
                entry.action();
                ran = true;
            }
        ASSERT_TRUE (ran);
        ASSERT_EQ (f.getNumOpen(), 1);

        juce::String shownTitle, shownText;
        juce::StringArray captions;
        // Walks the dialog recursively. A label outside any ClickControl is the title, labels
        // inside one are button captions, and each row's front text element adds a line to the
        // body.
        std::function<void (juce::Component&)> visit = [&] (juce::Component& comp)
        {
            for (auto* child : comp.getChildren())
            {
                if (auto* label = dynamic_cast<LabelElement*> (child))
                {
                    if (dynamic_cast<ClickControl*> (label->getParentComponent()) == nullptr)
                        shownTitle = label->getText();
                    else
                        captions.add (label->getText());
                }
                if (auto* row = dynamic_cast<RegionClickControl*> (child))
                    if (auto* text = dynamic_cast<TextElement*> (row->findElement (ControlElementNames::FRONT)))
                        shownText << text->getAttributedText().getText() << "\n";
                visit (*child);
            }
        };
        visit (*f.getOverlay (0));
        EXPECT_EQ (shownTitle, title);
        // The appended line break makes the check match the whole address as one line.
        EXPECT_TRUE (shownText.contains (c.url + "\n")) << shownText;
        EXPECT_EQ (captions, juce::StringArray ({ "OK", "Copy" }));
    }
}

TEST (HelpMenuSection, AddToRegistersOneFillerInTheHelpSection)
{
    HelpFixture f;
    MainMenuBuilder builder;
    HelpMenuSection::addTo (builder, f.services.getProvider(), f.screen (true));
    // Section 8 is the help section, whose title is HELP.
    ASSERT_EQ (builder.getSection (8).size(), 1u);
    for (int i = 0; i < MainMenuBuilder::numSections; ++i)
        EXPECT_EQ (builder.getSection (i).size(), i == 8 ? 1u : 0u) << i;
    EXPECT_EQ (MainMenuBuilder::getSectionTitles()[8], "HELP");

    CallbackPopupMenu menu (f.services.getProvider(), StyleWrapper());
    // With a help screen, no URLs and no message, the filler adds two entries: Show Help Screen
    // and System Information.
    builder.getSection (8).front() (menu);
    EXPECT_EQ (menu.getNumCallbacks(), 2);
}
} // namespace
} // namespace lullspan::test::HelpMenuSectionTest
