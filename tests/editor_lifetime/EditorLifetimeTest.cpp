#include <gtest/gtest.h>

#include "core/events/Event.h"
#include "core/events/EventFactory.h"
#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "product/editor/support/EditorHarness.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/main/MainMenu.h"
#include "screens/main/MainScreen.h"
#include "ui/menu/BwLookAndFeel.h"

#include <X11/Xlib.h>

// Opening and closing the editor many times with everything a user can
// leave behind: a dialog open, the main menu open, error and update events
// still travelling. Built once more with AddressSanitizer and
// LeakSanitizer by the test script, which judge it; here it checks that
// every cycle leaves the instance as it found it.
namespace lullspan::test::EditorLifetimeTest
{
namespace
{
    int cycleCount()
    {
        const auto text = juce::SystemStats::getEnvironmentVariable ("LULLSPAN_EDITOR_CYCLES", "200");
        return juce::jlimit (1, 100000, text.getIntValue());
    }

    void postErrorAndUpdate (const ServiceProvider& services, int cycle)
    {
        auto* events = services.getService<EventFactory> (ServiceDomain::Editor, "EventFactory");
        events->post (StringEvent (EventId::Error, "Cycle " + juce::String (cycle) + "\nFirst row\n\nSecond row"));
        events->post (ActionEvent (EventId::UpdateMessage));
    }

TEST (EditorLifetime, ManyOpenAndCloseCyclesWithDialogsMenusAndEventsInFlight)
{
    const bool hasDisplay = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
    if (hasDisplay)
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    // An announced update makes every update event open a dialog as well.
    Preferences::writeString ("de.brackwater.lullspan", PreferenceKeys::lastUpdateCheckMessage, "Version 2 is out.");
    PluginInstance instance;
    Preferences::writeString ("de.brackwater.lullspan", PreferenceKeys::lastUpdateCheckMessage, {});
    const auto& services = instance.services();
    const int cycles = cycleCount();

    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        auto* editor = instance.openEditor();
        ASSERT_NE (editor, nullptr) << cycle;
        if (cycle % 10 == 9)
        {
            // Closed before its start-up ran, with events waiting.
            postErrorAndUpdate (services, cycle);
            instance.closeEditor();
            pumpMessages (2);
            continue;
        }
        ASSERT_TRUE (pumpUntil ([editor] { return editor->isInitialised(); })) << cycle;
        if (hasDisplay)
        {
            editor->addToDesktop (0);
            editor->setVisible (true);
        }
        auto* screen = editor->getMainScreen();
        services.getService<Dialogs> (ServiceDomain::Editor, "Dialogs")
            ->showMessage ("Open dialog", "Left open when the editor closes.", {}, "OK");
        if (hasDisplay)
            screen->getMainMenu()->openMenu();
        // Some events are delivered while the editor lives, others after.
        postErrorAndUpdate (services, cycle);
        instance.processor->timerCallback();
        postErrorAndUpdate (services, cycle);
        pumpMessages (cycle % 3 == 0 ? 20 : 1);
        if (hasDisplay)
            editor->removeFromDesktop();
        instance.closeEditor();
        EXPECT_EQ (services.getRegistrationCount (ServiceDomain::Editor), 0) << cycle;
        // The held events go to the next editor.
        instance.processor->timerCallback();
    }
    EXPECT_FALSE (instance.editorOpenFlag());
    // The last menu's delayed focus step (100 ms) runs, as in a host whose
    // message loop goes on; it would otherwise be left pending at exit.
    pumpMessages (300);
}
} // namespace
} // namespace lullspan::test::EditorLifetimeTest
