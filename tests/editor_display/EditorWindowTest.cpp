#include <gtest/gtest.h>

#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "product/editor/support/EditorHarness.h"
#include "screens/main/MainMenu.h"
#include "screens/main/MainScreen.h"
#include "texts/Texts.h"
#include "ui/controls/ClickControl.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/menu/BwLookAndFeel.h"
#include "ui/menu/CallbackPopupMenu.h"

#include <X11/Xlib.h>
// Xlib names an event type so; the test means JUCE's key presses.
#undef KeyPress

// The editor in a real window on an X display: the main menu opened by a
// press on its button and driven by keys, and the system clipboard. Run by
// the test script under Xvfb; skipped without a display.
namespace lullspan::test
{
namespace
{
    bool xdotool (const juce::StringArray& arguments)
    {
        juce::StringArray command { "xdotool" };
        command.addArray (arguments);
        juce::ChildProcess process;
        if (! process.start (command, 0))
            return false;
        return process.waitForProcessToFinish (5000) && process.getExitCode() == 0;
    }

    struct EditorWindow : ::testing::Test
    {
        void SetUp() override
        {
            if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
                GTEST_SKIP() << "no X display; the test script runs this under xvfb-run";
            if (! xdotool ({ "version" }))
                GTEST_SKIP() << "xdotool is not installed";
            XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
        }

        void TearDown() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            pumpMessages (100);
            if (instance.editor != nullptr)
                instance.editor->removeFromDesktop();
        }

        // The editor as a host shows it: on the desktop, with the keyboard focus.
        AudioEditor& show()
        {
            auto& editor = instance.openStartedEditor();
            editor.setTopLeftPosition (60, 60);
            editor.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            editor.setVisible (true);
            editor.setWantsKeyboardFocus (true);
            pumpMessages (300);
            editor.grabKeyboardFocus();
            pumpMessages (100);
            return editor;
        }

        juce::Component* openMenuWindow() const
        {
            auto* lookAndFeel = instance.services().getService<BwLookAndFeel> (ServiceDomain::Editor, "BwLookAndFeel");
            const auto& windows = lookAndFeel->getWindowHandler().getVisibleWindows();
            return windows.isEmpty() ? nullptr : windows.getLast();
        }

        PluginInstance instance;
    };

    void collectButtons (juce::Component& c, std::vector<ClickControl*>& buttons)
    {
        if (auto* button = dynamic_cast<ClickControl*> (&c); button != nullptr && dynamic_cast<RegionClickControl*> (&c) == nullptr)
            buttons.push_back (button);
        for (auto* child : c.getChildren())
            collectButtons (*child, buttons);
    }
} // namespace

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
} // namespace lullspan::test
