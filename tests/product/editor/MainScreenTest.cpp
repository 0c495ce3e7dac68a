/*
 * Tests the main screen's header button and its update badge, its embedded images, and the dialogs
 * opened by update events, broken text files and link presses. It also tests the web-link
 * parameters added to addresses and the editor fields that SystemInformationService reads. Two
 * helper types write a preference in their constructor and clear it in their destructor; they are
 * created before the PluginInstance so the instance sees the stored value at start-up.
 * postUpdateEvent posts an UpdateMessage event through the editor's EventFactory and then runs the
 * processor's timer callback once, after which the tests expect the event's effects. collectTexts
 * gathers every TextElement's text in a component tree so dialogs can be matched by content.
 */
#include <gtest/gtest.h>

#include "core/events/Event.h"
#include "core/events/EventFactory.h"
#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "product/editor/support/EditorHarness.h"
#include "screens/main/MainMenu.h"
#include "screens/main/MainScreen.h"
#include "screens/main/ScreenImages.h"
#include "online/SystemInformationService.h"
#include "texts/Texts.h"
#include "ui/controls/ClickControl.h"
#include "ui/svg/SvgReference.h"
#include "ui/svg/UiCache.h"
#include "ui/text/TextElement.h"

namespace lullspan::test::MainScreenTest
{
namespace
{
    constexpr const char* applicationId = "de.brackwater.lullspan";

    // The update check reads its last message when the instance starts.
    struct StoredUpdateMessage
    {
        explicit StoredUpdateMessage (const juce::String& message)
        {
            Preferences::writeString (applicationId, PreferenceKeys::lastUpdateCheckMessage, message);
        }
        // Clearing the message on destruction keeps a later test from starting with a stored
        // update.
        ~StoredUpdateMessage() { Preferences::writeString (applicationId, PreferenceKeys::lastUpdateCheckMessage, {}); }
    };

    // The user texts in debug mode from a file that cannot be read.
    struct BrokenTextsFile
    {
        explicit BrokenTextsFile (const juce::String& path)
        {
            Preferences::writeString (applicationId, PreferenceKeys::textsFilePath, path);
            // The second argument true turns on debug mode for the texts. The destructor restores
            // the built-in, non-debug source and clears the stored path.
            Texts::instance().setSource ({ TextSource::File, path }, true);
        }
        ~BrokenTextsFile()
        {
            Preferences::writeString (applicationId, PreferenceKeys::textsFilePath, {});
            Texts::instance().setSource ({ TextSource::BuiltIn, {} }, false);
        }
    };

    // Walks the tree depth first, adding a component's own text before its children's, so nested
    // dialogs are all covered.
    void collectTexts (juce::Component& c, juce::StringArray& texts)
    {
        if (auto* text = dynamic_cast<TextElement*> (&c))
            texts.add (text->getText());
        for (auto* child : c.getChildren())
            collectTexts (*child, texts);
    }

    bool badgeVisible (MainScreen& screen)
    {
        auto* button = screen.getMainMenu()->getButton();
        // The badge is the button's FRONT3 element; the result of findElement is used without a
        // null check.
        return button->findElement (ElementId ("FRONT3"))->isVisible();
    }

    void postUpdateEvent (PluginInstance& instance)
    {
        instance.services().getService<EventFactory> (ServiceDomain::Editor, "EventFactory")
            ->post (ActionEvent (EventId::UpdateMessage));
        instance.processor->timerCallback();
    }

TEST (MainMenuButton, SitsInTheHeaderWithTheBadgeInItsCorner)
{
    PluginInstance instance;
    auto& screen = *instance.openStartedEditor().getMainScreen();
    auto* button = screen.getMainMenu()->getButton();
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getParentComponent(), &screen);
    // The 24 x 20 icon sets the size; the 6 x 6 badge keeps its own.
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (448, 7, 24, 20));
    EXPECT_EQ (button->findElement (ElementId ("FRONT3"))->getBounds(), juce::Rectangle<int> (17, 3, 6, 6));
    EXPECT_EQ (button->findElement (ElementId ("FRONT"))->getBounds(), juce::Rectangle<int> (0, 0, 24, 20));
    // The button is expected to act on mouse down rather than on release.
    EXPECT_TRUE (button->clickOnMouseDown);
    EXPECT_FALSE (badgeVisible (screen));
}

// The main screen's own buttons and badge show these records, one per file:
// the editor's SVG cache, indexed by record, holds each once the screen is
// built.
TEST (MainScreenImages, TheHeaderShowsItsOwnRecords)
{
    PluginInstance instance;
    // Only opening the editor is needed: building its screen is what fills the cache checked
    // below.
    instance.openStartedEditor();
    auto* cache = instance.services().getService<UiCache> (ServiceDomain::Editor, "UiCache");
    // Each row gives a record, the file name it must carry, and the size its SVG must parse to.
    const struct
    {
        const EmbeddedResource& record;
        const char* name;
        int width, height;
    } images[] = { { ScreenImages::mainMenuButton(), "button_main_menu.svg", 24, 20 },
                   { ScreenImages::helpButton(), "help.svg", 24, 20 },
                   { ScreenImages::updateMarker(), "main_menu_update_marker.svg", 6, 6 } };
    for (const auto& image : images)
    {
        SCOPED_TRACE (image.name);
        EXPECT_EQ (image.record.name, image.name);
        // The cache is looked up by record, so this proves the screen loaded that record, not just
        // some image of the same name.
        EXPECT_TRUE (cache->hasEntry (image.record));
        const auto svg = SvgReference (image.record).load (instance.services());
        EXPECT_EQ (svg->getImageBounds(), juce::Rectangle<int> (0, 0, image.width, image.height));
    }
}

// With no stored message, an update event must neither show the badge nor open a dialog.
TEST (MainMenuButton, AnUpdateEventWithoutMessageOnlyRefreshesTheBadge)
{
    PluginInstance instance;
    auto& screen = *instance.openStartedEditor().getMainScreen();
    postUpdateEvent (instance);
    EXPECT_FALSE (badgeVisible (screen));
    EXPECT_EQ (screen.getDialogLayer()->getNumChildComponents(), 0);
}

TEST (MainMenuButton, EachUpdateEventWithAMessageOpensADialogAndTheBadgeShows)
{
    // The message is stored before the instance exists because it is read at start-up. That is why
    // the badge shows below before any event is posted.
    const StoredUpdateMessage stored ("Version 2 is out.");
    PluginInstance instance;
    auto& screen = *instance.openStartedEditor().getMainScreen();
    EXPECT_TRUE (badgeVisible (screen));
    auto* layer = screen.getDialogLayer();
    EXPECT_EQ (layer->getNumChildComponents(), 0);

    postUpdateEvent (instance);
    EXPECT_EQ (layer->getNumChildComponents(), 1);
    // A second event opens a second dialog beside the first rather than replacing it: one child,
    // then two.
    postUpdateEvent (instance);
    EXPECT_EQ (layer->getNumChildComponents(), 2);

    juce::StringArray texts;
    collectTexts (*layer, texts);
    EXPECT_TRUE (texts.contains ("Version 2 is out."));
    EXPECT_TRUE (texts.contains ("Hint: This message will not be shown again"));
}

TEST (MainScreenTextErrors, NoRowsUnlessTheTextsAreInDebugModeAndBroken)
{
    Texts::instance().setSource ({ TextSource::BuiltIn, {} }, false);
    // Debug mode off or on, a built-in source yields no rows; only a broken file source in debug
    // mode produces them.
    EXPECT_TRUE (MainScreen::textErrorRows ("/x").isEmpty());
    Texts::instance().setSource ({ TextSource::BuiltIn, {} }, true);
    EXPECT_TRUE (MainScreen::textErrorRows ("/x").isEmpty());
    // Restores the default source so later tests are not left in debug mode.
    Texts::instance().setSource ({ TextSource::BuiltIn, {} }, false);
}

TEST (MainScreenTextErrors, AnUnreadableFileIsReportedInADialogThatFitsTheLayer)
{
    // The path holds brackets, a bar and a caret so the dialog's escaping can be checked.
    const juce::String path ("/nonexistent/[texts]|^.txt");
    const BrokenTextsFile broken (path);
    const auto rows = MainScreen::textErrorRows (path);
    ASSERT_GE (rows.size(), 2);
    // The first row quotes the path raw; escaping happens only when the rows are shown.
    EXPECT_EQ (rows[0], "Text source: " + path);

    PluginInstance instance;
    auto& screen = *instance.openStartedEditor().getMainScreen();
    auto* layer = screen.getDialogLayer();
    // The error dialog opens by itself when the editor starts, as the layer's only child: a
    // dimming component whose first child is the panel.
    ASSERT_EQ (layer->getNumChildComponents(), 1);
    auto* dimming = layer->getChildComponent (0);
    ASSERT_GT (dimming->getNumChildComponents(), 0);
    // Never wider or taller than the 500 x 335 layer.
    const auto panel = dimming->getChildComponent (0)->getBounds();
    EXPECT_GE (panel.getX(), 0);
    EXPECT_GE (panel.getY(), 0);
    EXPECT_LE (panel.getRight(), 500);
    EXPECT_LE (panel.getBottom(), 335);

    // Brackets, bars and carets of the path are shown, not read as markup.
    juce::StringArray texts;
    collectTexts (*layer, texts);
    // Each of the characters [ ] | ^ gets a caret in front when shown, so "[texts]|^" appears as
    // "^[texts^]^|^^".
    EXPECT_TRUE (texts.contains ("Text source: /nonexistent/^[texts^]^|^^.txt")) << texts.joinIntoString ("\n");
}

TEST (MainScreenLinks, TheProductLinkAsksBeforeOpening)
{
    PluginInstance instance;
    auto& screen = *instance.openStartedEditor().getMainScreen();
    auto* layer = screen.getDialogLayer();
    screen.getProductLink()->performClick ({});
    // Each link press adds one prompt dialog, so both presses leave two children on the layer.
    ASSERT_EQ (layer->getNumChildComponents(), 1);
    screen.getMakerLink()->performClick ({});
    ASSERT_EQ (layer->getNumChildComponents(), 2);
    juce::StringArray texts;
    collectTexts (*layer, texts);
    // The prompts name the addresses without their query parameters.
    EXPECT_TRUE (texts.joinIntoString ("\n").contains ("brackwater.de/lullspan")) << texts.joinIntoString ("\n");
}
} // namespace
} // namespace lullspan::test::MainScreenTest

namespace lullspan::test::MainScreenTest
{
namespace
{
TEST (MainScreenLinks, LinksCarryTheProductsWebLinkParameters)
{
    PluginInstance instance;
    // The parameters are added from the instance's services alone; no editor needs to be open.
    const auto url = MainScreen::withWebLinkParameters (instance.services(), juce::URL ("https://example.org/page"));
    const auto names = url.getParameterNames();
    for (const char* name : { "product", "version", "system" })
        EXPECT_TRUE (names.contains (name)) << name << " in " << url.toString (true);
    // The version value is found at the same index as its name in the parameter list.
    EXPECT_EQ (url.getParameterValues()[names.indexOf ("version")], "1.1.12");
}

TEST (EditorReport, TheSystemInformationReadsTheOpenEditor)
{
    PluginInstance instance;
    auto& service = *instance.services().getService<SystemInformationService> (ServiceDomain::Shared,
                                                                              "SystemInformationService");
    // Before an editor is opened the collected inputs carry no editor part at all.
    EXPECT_FALSE (service.collectInputs().editor.has_value());
    auto& editor = instance.openStartedEditor();
    editor.setDisplayAreaSource ([] (juce::Point<int>) { return std::optional<juce::Rectangle<int>> ({ 0, 0, 3000, 2000 }); });
    editor.setZoom (150);
    const auto inputs = service.collectInputs();
    ASSERT_TRUE (inputs.editor.has_value());
    EXPECT_EQ (inputs.editor->zoomPercent, 150);
    // The screen bounds come out in unzoomed units: 750 at zoom 150 means 1125 display pixels
    // divided by 1.5. That matches 500 x 1.5 = 750 if the bounds are the editor's zoomed width.
    EXPECT_EQ (inputs.editor->screenBounds.getWidth(), 750);
}
} // namespace
} // namespace lullspan::test::MainScreenTest
