#include "EditorWindow.h"

#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "product/state/PluginState.h"
#include "screens/main/MainMenu.h"
#include "screens/main/MainScreen.h"
#include "texts/Texts.h"
#include "ui/controls/ClickControl.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/menu/BwLookAndFeel.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/menu/MenuHeaderItem.h"
#include "ui/names/ElementNames.h"
#include "ui/text/TextElement.h"

#include <algorithm>

// The editor in a real window on an X display: the main menu opened by a
// press on its button and driven by keys, and the system clipboard. Run by
// the test script under Xvfb; skipped without a display.
namespace lullspan::test::EditorWindowTest
{
namespace
{
    // Opens the main menu as a user does: a press on its button.
    juce::Component* pressMainMenuButton (EditorWindow& test, AudioEditor& editor)
    {
        auto* button = editor.getMainScreen()->getMainMenu()->getButton();
        const auto centre = button->getScreenBounds().getCentre();
        if (! xdotool ({ "mousemove", juce::String (centre.x), juce::String (centre.y), "click", "1" }))
            return nullptr;
        pumpUntil ([&test] { return test.openMenuWindow() != nullptr; }, 2000);
        pumpMessages (200);
        return test.openMenuWindow();
    }

    void collectButtons (juce::Component& c, std::vector<ClickControl*>& buttons)
    {
        if (auto* button = dynamic_cast<ClickControl*> (&c); button != nullptr && dynamic_cast<RegionClickControl*> (&c) == nullptr)
            buttons.push_back (button);
        for (auto* child : c.getChildren())
            collectButtons (*child, buttons);
    }

TEST_F (EditorWindow, APressOnTheButtonOpensTheMenuAndAStepChosenByKeysZooms)
{
    Preferences::writeString ("de.brackwater.lullspan", PreferenceKeys::scaling, {});
    auto& editor = show();
    ASSERT_TRUE (editor.isShowing());
    EXPECT_EQ (editor.getZoom(), 100);
    auto* button = editor.getMainScreen()->getMainMenu()->getButton();
    const auto centre = button->getScreenBounds().getCentre();

    // Opens on the press, before the release.
    ASSERT_TRUE (xdotool ({ "mousemove", juce::String (centre.x), juce::String (centre.y), "mousedown", "1" }));
    ASSERT_TRUE (pumpUntil ([this] { return openMenuWindow() != nullptr; }, 2000));
    ASSERT_TRUE (xdotool ({ "mouseup", "1" }));
    pumpMessages (200);
    auto* window = openMenuWindow();
    ASSERT_NE (window, nullptr);

    // The down key walks the items that can be chosen, from the first on.
    int presses = 0;
    {
        CallbackPopupMenu menu (instance.services(), StyleWrapper());
        MainMenu::fillMenu (instance.services(), menu);
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            if (item.isSectionHeader || item.isSeparator || ! item.isEnabled)
                continue;
            ++presses;
            if (item.text == "200%")
                break;
        }
    }
    ASSERT_GT (presses, 6); // PRESET's entries come before SCALING's
    for (int i = 0; i < presses; ++i)
        window->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    window->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&editor] { return editor.getZoom() == 200; }, 2000));
    EXPECT_EQ (editor.getWidth(), 1000);
    EXPECT_EQ (Preferences::readString ("de.brackwater.lullspan", PreferenceKeys::scaling), "200");
    Preferences::writeString ("de.brackwater.lullspan", PreferenceKeys::scaling, {});
}

TEST_F (EditorWindow, CopyErrorsPutsTheReportOnTheClipboard)
{
    const juce::String path ("/nonexistent/texts.txt");
    Preferences::writeString ("de.brackwater.lullspan", PreferenceKeys::textsFilePath, path);
    Texts::instance().setSource ({ TextSource::File, path }, true);
    const auto rows = MainScreen::textErrorRows (path);
    auto& editor = show();
    Preferences::writeString ("de.brackwater.lullspan", PreferenceKeys::textsFilePath, {});
    Texts::instance().setSource ({ TextSource::BuiltIn, {} }, false);

    auto* layer = editor.getMainScreen()->getDialogLayer();
    ASSERT_EQ (layer->getNumChildComponents(), 1);
    std::vector<ClickControl*> buttons;
    collectButtons (*layer, buttons);
    ASSERT_EQ (buttons.size(), 2u);
    juce::SystemClipboard::copyTextToClipboard ("before");
    buttons[1]->performClick ({});
    pumpMessages (100);
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), rows.joinIntoString ("\n\n"));
    EXPECT_TRUE (juce::SystemClipboard::getTextFromClipboard().startsWith ("Text source: " + path + "\n\n"));
    // Any button closes the dialog.
    EXPECT_EQ (layer->getNumChildComponents(), 0);
}
} // namespace
} // namespace lullspan::test::EditorWindowTest

namespace lullspan::test::EditorWindowTest
{
namespace
{
// The rows of the real main menu window: headers 29 pixels high (39 when
// boxed), the level's leading spacer 8, section spacers their number, items
// 19; the window as wide as its widest row asks.
TEST_F (EditorWindow, TheMainMenusRowsHaveTheHeightsOfTheirKinds)
{
    auto& editor = show();
    ASSERT_TRUE (editor.isShowing());
    auto* window = pressMainMenuButton (*this, editor);
    ASSERT_NE (window, nullptr);

    // The same rows as the menu that opened: the fillers run again.
    CallbackPopupMenu menu (instance.services(), StyleWrapper {});
    MainMenu::fillMenu (instance.services(), menu);
    auto* lookAndFeel = instance.services().getService<BwLookAndFeel> (ServiceDomain::Editor, "BwLookAndFeel");
    struct Row
    {
        juce::String text;
        int height;
    };
    std::vector<Row> expected;
    int widest = 0;
    int headers = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        const bool header = isMenuHeaderItem (item);
        const auto& text = item.text;
        int height = 19;
        if (text == "##t")
            height = 8;
        else if (text.startsWith ("##"))
            height = text.substring (2).getIntValue();
        else if (header)
            height = text.startsWith ("[]") ? 39 : 29;
        headers += header && ! text.startsWith ("##") ? 1 : 0;
        expected.push_back ({ text, height });
        int w = 0, h = 0;
        lookAndFeel->getIdealPopupMenuItemSizeWithOptions (text, false, header ? -1 : 0, w, h, {});
        widest = juce::jmax (widest, w);
    }
    EXPECT_GE (headers, 3); // PRESET, SCALING and HELP

    auto rows = window->getChildren();
    std::sort (rows.begin(), rows.end(), [] (auto* a, auto* b) { return a->getY() < b->getY(); });
    ASSERT_EQ ((size_t) rows.size(), expected.size());
    int y = 0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i].text);
        EXPECT_EQ (rows[(int) i]->getY(), y);
        EXPECT_EQ (rows[(int) i]->getHeight(), expected[i].height);
        y += rows[(int) i]->getHeight();
    }
    EXPECT_EQ (window->getWidth(), widest);
}

namespace
{
    // Opens the system information as a user does, from the main menu: the
    // viewport of its list, or null.
    juce::Viewport* openSystemInformation (EditorWindow& test, AudioEditor& editor)
    {
        auto* window = pressMainMenuButton (test, editor);
        if (window == nullptr)
            return nullptr;
        CallbackPopupMenu menu (test.instance.services(), StyleWrapper {});
        MainMenu::fillMenu (test.instance.services(), menu);
        int index = 0, chosen = -1;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++index)
            if (it.getItem().text == "System Information")
                chosen = index;
        auto rows = window->getChildren();
        std::sort (rows.begin(), rows.end(), [] (auto* a, auto* b) { return a->getY() < b->getY(); });
        if (chosen < 0 || chosen >= rows.size())
            return nullptr;
        const auto entry = rows[chosen]->getScreenBounds().getCentre();
        if (! xdotool ({ "mousemove", juce::String (entry.x), juce::String (entry.y), "click", "1" }))
            return nullptr;

        juce::Viewport* viewport = nullptr;
        pumpUntil (
            [&]
            {
                std::function<juce::Viewport*(juce::Component&)> find = [&find] (juce::Component& c) -> juce::Viewport*
                {
                    if (auto* v = dynamic_cast<juce::Viewport*> (&c))
                        return v;
                    for (auto* child : c.getChildren())
                        if (auto* v = find (*child))
                            return v;
                    return nullptr;
                };
                viewport = find (*editor.getMainScreen()->getDialogLayer());
                return viewport != nullptr;
            },
            2000);
        pumpMessages (200);
        return viewport;
    }

    // One notch down at the point of the viewed list: whether the list scrolled.
    bool wheelScrolls (juce::Viewport& viewport, juce::Point<int> inList)
    {
        viewport.setViewPosition (0, 0);
        pumpMessages (50);
        const auto at = viewport.getViewedComponent()->localPointToGlobal (inList);
        if (! xdotool ({ "mousemove", juce::String (at.x), juce::String (at.y), "click", "5" })) // down
            return false;
        pumpMessages (200);
        return viewport.getViewPositionY() > 0;
    }
} // namespace

// The mouse wheel over the rows of the system information scrolls the list,
// as it does over the scroll bar: the dialog opened as a user opens it, from
// the main menu.
TEST_F (EditorWindow, TheWheelOverTheSystemInformationsRowsScrollsIt)
{
    auto& editor = show();
    ASSERT_TRUE (editor.isShowing());
    editor.setZoom (150);
    pumpMessages (200);
    auto* viewport = openSystemInformation (*this, editor);
    ASSERT_NE (viewport, nullptr);
    ASSERT_TRUE (viewport->getVerticalScrollBar().isVisible());

    std::vector<RegionClickControl*> textRows;
    for (auto* child : viewport->getViewedComponent()->getChildren())
        if (auto* row = dynamic_cast<RegionClickControl*> (child); row != nullptr && row->getBottom() < viewport->getHeight())
            textRows.push_back (row);
    ASSERT_GE (textRows.size(), 4u);
    for (auto* row : textRows)
    {
        auto* text = dynamic_cast<TextElement*> (row->findElement (ControlElementNames::FRONT));
        SCOPED_TRACE (text != nullptr ? text->getAttributedText().getText() : juce::String());
        viewport->setViewPosition (0, 0);
        pumpMessages (50);
        const auto at = row->getScreenBounds().getCentre();
        ASSERT_TRUE (xdotool ({ "mousemove", juce::String (at.x), juce::String (at.y), "click", "5" })); // down
        pumpMessages (200);
        EXPECT_GT (viewport->getViewPositionY(), 0);
    }
}

// The wheel scrolls the system information wherever the pointer is over its
// list: in the gap between two sections and right of a short value, where
// no row lies, at 100 % and 200 %.
TEST_F (EditorWindow, TheWheelOverTheGapsOfTheSystemInformationScrollsIt)
{
    auto& editor = show();
    ASSERT_TRUE (editor.isShowing());
    for (const int zoom : { 100, 200 })
    {
        SCOPED_TRACE (zoom);
        editor.setZoom (zoom);
        pumpMessages (200);
        auto* viewport = openSystemInformation (*this, editor);
        ASSERT_NE (viewport, nullptr);
        ASSERT_TRUE (viewport->getVerticalScrollBar().isVisible());
        auto* list = viewport->getViewedComponent();
        const auto rowAt = [list] (juce::Point<int> p)
        {
            for (auto* row : list->getChildren())
                if (row->getBounds().contains (p))
                    return true;
            return false;
        };

        // The first gap between sections in view: a line no row crosses.
        std::optional<juce::Point<int>> betweenSections;
        for (int y = 1; y < viewport->getHeight() - 1 && ! betweenSections; ++y)
        {
            bool free = true;
            for (auto* row : list->getChildren())
                free = free && ! (row->getY() <= y && y < row->getBottom());
            if (free)
                betweenSections = juce::Point<int> (list->getWidth() / 3, y);
        }
        // Right of the first short value in view: the last row of its line.
        const auto lastOnItsLine = [list] (juce::Component* row)
        {
            for (auto* other : list->getChildren())
                if (other->getX() > row->getX() && other->getY() < row->getBottom() && row->getY() < other->getBottom())
                    return false;
            return true;
        };
        std::optional<juce::Point<int>> rightOfValue;
        for (auto* row : list->getChildren())
            if (row->getX() > 0 && lastOnItsLine (row) && row->getRight() + 20 < list->getWidth()
                && row->getBottom() < viewport->getHeight() && ! rowAt ({ row->getRight() + 10, row->getBounds().getCentreY() }))
            {
                rightOfValue = juce::Point<int> (row->getRight() + 10, row->getBounds().getCentreY());
                break;
            }
        ASSERT_TRUE (betweenSections.has_value());
        ASSERT_TRUE (rightOfValue.has_value());
        EXPECT_FALSE (rowAt (*betweenSections));
        EXPECT_TRUE (wheelScrolls (*viewport, *betweenSections)) << betweenSections->toString();
        EXPECT_TRUE (wheelScrolls (*viewport, *rightOfValue)) << rightOfValue->toString();

        std::vector<ClickControl*> buttons;
        collectButtons (*editor.getMainScreen()->getDialogLayer(), buttons);
        ASSERT_FALSE (buttons.empty());
        buttons.front()->performClick ({}); // "OK"
        pumpMessages (100);
        ASSERT_EQ (editor.getMainScreen()->getDialogLayer()->getNumChildComponents(), 0);
    }
}
} // namespace
} // namespace lullspan::test::EditorWindowTest

namespace lullspan::test::EditorWindowTest
{
namespace
{
// Real presses at 100 % and 200 %: inside the power switch's drawn ring they
// toggle it and never move a fade slider reaching under its box; on a fade
// bar's visible end beside the ring they move that fade.
TEST_F (EditorWindow, APressInsideThePowerRingNeverMovesAFade)
{
    auto& editor = show();
    ASSERT_TRUE (editor.isShowing());
    auto* screen = editor.getMainScreen();
    auto* state = &static_cast<PluginState&> (instance.processor->getMessageState());
    const StateUpdateContext host (StateUpdateContext::messageKind);
    for (const int zoom : { 100, 200 })
    {
        SCOPED_TRACE (zoom);
        editor.setZoom (zoom);
        pumpMessages (300);
        struct Case
        {
            juce::Point<int> at;
            bool toggles;
            bool movesFadeIn;
            bool movesFadeOut;
        };
        for (const auto& c : { Case { { 250, 150 }, true, false, false }, Case { { 204, 152 }, true, false, false },
                               Case { { 296, 152 }, true, false, false }, Case { { 184, 155 }, false, true, false },
                               Case { { 316, 155 }, false, false, true } })
        {
            SCOPED_TRACE (c.at.toString());
            state->fadeIn.setIndex (4, host);
            state->fadeOut.setIndex (4, host);
            const int power = state->powerOn.getIndex();
            const auto at = screen->localPointToGlobal (c.at);
            ASSERT_TRUE (xdotool ({ "mousemove", juce::String (at.x), juce::String (at.y), "click", "1" }));
            pumpMessages (600); // past a double click's time
            EXPECT_EQ (state->fadeIn.getIndex() != 4, c.movesFadeIn);
            EXPECT_EQ (state->fadeOut.getIndex() != 4, c.movesFadeOut);
            EXPECT_EQ (state->powerOn.getIndex() != power, c.toggles);
        }
    }
}
} // namespace
} // namespace lullspan::test::EditorWindowTest
