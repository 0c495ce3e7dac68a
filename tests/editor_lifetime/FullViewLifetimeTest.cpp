#include <gtest/gtest.h>

#include "core/events/Event.h"
#include "core/events/EventFactory.h"
#include "product/editor/support/EditorHarness.h"
#include "product/state/PluginState.h"
#include "screens/main/MainMenu.h"
#include "screens/main/MainScreen.h"
#include "screens/presets/PresetFileDialogs.h"

#include <X11/Xlib.h>

// The editor with its whole view opened and closed again and again with a
// file browser, an overwrite question and the main menu left open, the
// oscilloscope ticking and the host automating the low split in between.
// Judged by AddressSanitizer and LeakSanitizer in the test script.
namespace lullspan::test::FullViewLifetimeTest
{
namespace
{
TEST (FullViewLifetime, OpenAndCloseWithFileDialogsAndAutomation)
{
    const bool hasDisplay = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
    if (hasDisplay)
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    PluginInstance instance;
    const auto& services = instance.services();
    auto& state = static_cast<PluginState&> (instance.processor->getMessageState());
    auto* splitLow = instance.processor->getParameters()[24];
    const auto folder = juce::File::createTempFile ("lullspan-lifetime");
    folder.createDirectory();
    folder.getChildFile ("song.fxp").replaceWithText ("old");
    const int cycles = juce::jlimit (1, 1000, juce::SystemStats::getEnvironmentVariable ("LULLSPAN_EDITOR_CYCLES", "200").getIntValue() / 4);

    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        auto* editor = instance.openEditor();
        ASSERT_NE (editor, nullptr) << cycle;
        ASSERT_TRUE (pumpUntil ([editor] { return editor->isInitialised(); })) << cycle;
        if (hasDisplay)
        {
            editor->addToDesktop (0);
            editor->setVisible (true);
        }
        auto& files = *editor->getPresetFileDialogs();
        files.onSaveChosen (folder.getChildFile ("song")); // the overwrite question
        if (hasDisplay)
        {
            (cycle % 2 == 0 ? files.saveFxp() : files.loadFxp());
            if (cycle % 3 == 0)
                editor->getMainScreen()->getMainMenu()->openMenu();
        }
        instance.processor->timerCallback();
        splitLow->setValueNotifyingHost ((float) (cycle % 10) / 10.0f);
        instance.processor->timerCallback();
        pumpMessages (cycle % 3 == 0 ? 20 : 1);
        if (hasDisplay)
            editor->removeFromDesktop();
        instance.closeEditor();
        EXPECT_EQ (services.getRegistrationCount (ServiceDomain::Editor), 0) << cycle;

        // Automation after the editor went reaches none of its listeners.
        splitLow->setValueNotifyingHost (0.25f);
        instance.processor->timerCallback();
        state.splitLow.setNormalised (0.3f, StateUpdateContext (StateUpdateContext::messageKind));
    }
    EXPECT_EQ (folder.getChildFile ("song.fxp").loadFileAsString(), "old");
    folder.deleteRecursively();
    pumpMessages (300);
}
} // namespace
} // namespace lullspan::test::FullViewLifetimeTest
