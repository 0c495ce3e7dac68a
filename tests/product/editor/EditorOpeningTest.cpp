/*
 * These tests cover the editor's life cycle through the PluginInstance harness. Opening an editor
 * registers a fixed table of Editor-domain services at once. Pumping messages runs the start-up,
 * which adds the screens, marks the editor initialised and attaches OpenGL on platforms other than
 * Linux and BSD. Closing the editor, whether before or after the start-up, empties the domain. A
 * second editor is refused while one is open. The timer ticks only a started editor. Against a
 * local CountingServer, only the first editor starts the update check.
 */
#include <gtest/gtest.h>

#include "core/services/ServiceProvider.h"
#include "online/UpdateCheck.h"
#include "product/editor/support/EditorHarness.h"
#include "screens/images/Splash.h"
#include "screens/main/MainScreen.h"
#include "ui/controls/ClickControl.h"

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <thread>

namespace lullspan::test::EditorOpeningTest
{
namespace
{
    // These are the Editor-domain names expected straight after openEditor. StringArray equality
    // compares the entries in order, so the order is part of the expectation.
    const juce::StringArray domainTable { "PluginStateBase",
                                          "DirectEventFactory",
                                          "EventFactory",
                                          "AbstractEventDispatcher",
                                          "StateModelTreeTargetProvider",
                                          "Notifications",
                                          "BufferedImageHandler",
                                          "OpenGlHandler",
                                          "UiModifierState",
                                          "StateControls",
                                          "Dialogs",
                                          "MainMenuBuilder",
                                          "BwLookAndFeel",
                                          "BwMouse",
                                          "UiCache",
                                          "TimerSlaves",
                                          "StylesCache",
                                          "StylesBase",
                                          "MainScreenSetupProvider",
                                          "UiFactory" };

    // The three names that the start-up registers come after the table, so the result is the table
    // followed by these three names.
    juce::StringArray afterStartUp()
    {
        auto names = domainTable;
        names.addArray ({ "MainScreen", "PopupCloseClickAbsorber", "AudioEditorBase" });
        return names;
    }

TEST (EditorOpening, TheDomainHoldsTheTableAtOnceAndTheScreensAfterTheStartUp)
{
    PluginInstance instance;
    ASSERT_TRUE (instance.processor->hasEditor());
    EXPECT_EQ (instance.editorDomainNames().size(), 0);

    auto* editor = instance.openEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (instance.editorDomainNames(), domainTable);
    EXPECT_TRUE (instance.editorOpenFlag());
    // Start-up has not run yet: it only happens once messages are pumped, so the editor is
    // uninitialised and has no OpenGL context.
    EXPECT_FALSE (editor->isInitialised());
    EXPECT_EQ (editor->getOpenGlContext(), nullptr);

    ASSERT_TRUE (pumpUntil ([editor] { return editor->isInitialised(); }));
    EXPECT_EQ (instance.editorDomainNames(), afterStartUp());
   #if JUCE_LINUX || JUCE_BSD
    // Software drawing on Linux.
    EXPECT_EQ (editor->getOpenGlContext(), nullptr);
   #else
    // Elsewhere every editor renders through OpenGL once started.
    ASSERT_NE (editor->getOpenGlContext(), nullptr);
    EXPECT_EQ (editor->getOpenGlContext()->getTargetComponent(), editor);
   #endif

    // The first six are the message domain's own objects.
    const auto& services = instance.services();
    // Editor and Message lookups must return the same pointer, so the editor shares these six
    // objects rather than making its own.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (services.findService<Service> (ServiceDomain::Editor, domainTable[i]),
                   services.findService<Service> (ServiceDomain::Message, domainTable[i]))
            << domainTable[i];
    // The cast gives the EditorFrame base pointer, and that is the address registered under
    // "AudioEditorBase".
    EXPECT_EQ (services.findService<Service> (ServiceDomain::Editor, "AudioEditorBase"),
               static_cast<EditorFrame*> (editor));
}

TEST (EditorOpening, TheScreenAndItsLayersStackAsShown)
{
    PluginInstance instance;
    auto& editor = instance.openStartedEditor();
    auto* screen = editor.getMainScreen();
    ASSERT_NE (screen, nullptr);
    // Back to front: the screen, the absorber, the help screen, the dialog layer.
    ASSERT_EQ (editor.getNumChildComponents(), 4);
    EXPECT_EQ (editor.getChildComponent (0), screen);
    EXPECT_EQ (editor.getChildComponent (1), screen->getAbsorber());
    EXPECT_EQ (editor.getChildComponent (2), screen->getSplash());
    EXPECT_EQ (editor.getChildComponent (3), screen->getDialogLayer());
    EXPECT_FALSE (screen->getSplash()->isVisible());
    EXPECT_FALSE (screen->getAbsorber()->isVisible());
    // At any zoom the screen's own bounds stay at the 500 x 335 base size, and the dialog layer
    // covers exactly the same area.
    EXPECT_EQ (screen->getBounds(), juce::Rectangle<int> (0, 0, 500, 335));
    EXPECT_EQ (screen->getDialogLayer()->getBounds(), screen->getBounds());
    EXPECT_TRUE (screen->isOpaque());

    // The header's controls: main-menu button, product and maker links, help button.
    EXPECT_EQ (screen->getProductLink()->getPosition(), juce::Point<int> (170, 15));
    EXPECT_EQ (screen->getMakerLink()->getPosition(), juce::Point<int> (0, 0));
    EXPECT_EQ (screen->getHelpButton()->getBounds(), juce::Rectangle<int> (472, 7, 24, 20));

    // Each call flips the help screen's visibility, so two calls bring it back to hidden.
    screen->toggleSplash();
    EXPECT_TRUE (screen->getSplash()->isVisible());
    screen->toggleSplash();
    EXPECT_FALSE (screen->getSplash()->isVisible());
}

TEST (EditorOpening, ClosingEmptiesTheDomainAndANewEditorGetsFreshServices)
{
    PluginInstance instance;
    instance.openStartedEditor();
    // Only the address is kept. It is compared later to show that reopening builds a new cache
    // rather than reusing the old one.
    auto* firstCache = instance.services().findService<Service> (ServiceDomain::Editor, "UiCache");
    instance.closeEditor();
    EXPECT_EQ (instance.services().getRegistrationCount (ServiceDomain::Editor), 0);
    EXPECT_FALSE (instance.editorOpenFlag());
    EXPECT_EQ (instance.processor->getActiveEditor(), nullptr);

    // Kept alive so that the new cache cannot take the old one's address.
    auto keep = std::make_unique<char[]> (4096);
    instance.openStartedEditor();
    EXPECT_EQ (instance.editorDomainNames(), afterStartUp());
    // Because the 4096-byte block holds memory, an equal address here would mean the old cache was
    // reused rather than rebuilt.
    EXPECT_NE (instance.services().findService<Service> (ServiceDomain::Editor, "UiCache"), firstCache);
    EXPECT_TRUE (instance.editorOpenFlag());
}

TEST (EditorOpening, ClosingBeforeTheStartUpRunsLeavesNothingToStart)
{
    PluginInstance instance;
    ASSERT_NE (instance.openEditor(), nullptr);
    instance.closeEditor();
    // Pumping after the close lets any start-up message that was queued run. None of them may
    // register services or start the update check.
    pumpMessages (100);
    EXPECT_EQ (instance.services().getRegistrationCount (ServiceDomain::Editor), 0);
    EXPECT_FALSE (instance.editorOpenFlag());
    EXPECT_FALSE (instance.processor->getUpdateCheck().started);
}

TEST (EditorOpening, ASecondEditorWhileOneIsOpenIsRefused)
{
    PluginInstance instance;
    auto& first = instance.openStartedEditor();
    // Wrapping the result in a unique_ptr means a wrongly created second editor would still be
    // deleted at the end of the test.
    std::unique_ptr<juce::AudioProcessorEditor> second (instance.processor->createEditor());
    EXPECT_EQ (second, nullptr);
    // The first editor's domain is untouched.
    EXPECT_EQ (instance.editorDomainNames(), afterStartUp());
    EXPECT_TRUE (first.isInitialised());
}

TEST (EditorOpening, TheTimerTicksTheEditorOnlyOnceItHasStarted)
{
    PluginInstance instance;
    auto* editor = instance.openEditor();
    ASSERT_NE (editor, nullptr);
    instance.processor->timerCallback();
    // A tick before initialisation must not recolour, so the count stays at 0 until the start-up
    // has run.
    EXPECT_EQ (editor->getRecolourCount(), 0);
    ASSERT_TRUE (pumpUntil ([editor] { return editor->isInitialised(); }));
    instance.processor->timerCallback();
    EXPECT_EQ (editor->getRecolourCount(), 1);
    // The first tick after start-up recolours once and hands the editor the processor's current
    // activeAmount.
    EXPECT_EQ (editor->getLastActiveAmount(), instance.processor->getSharedObjects().activeAmount.load());
}

// A local port that counts the connections the update check makes to it.
struct CountingServer
{
    // This tries loopback ports 47000 to 47099 and binds the first one it can. If none works,
    // listening stays false and no thread starts, and the test's assertion catches that.
    CountingServer()
    {
        for (int port = 47000; port < 47100 && ! listening; ++port)
            if (socket.createListener (port, "127.0.0.1"))
            {
                listening = true;
                boundPort = port;
            }
        if (listening)
            acceptor = std::thread ([this]
                                    {
                                        while (! done)
                                        {
                                            // The 50 ms wait means the loop checks done at least
                                            // that often, so the destructor's join cannot block
                                            // for long.
                                            if (socket.waitUntilReady (true, 50) == 1)
                                                if (std::unique_ptr<juce::StreamingSocket> client { socket.waitForNextConnection() })
                                                    ++connections;
                                        }
                                    });
    }
    ~CountingServer()
    {
        // Setting done before the join lets the accept loop exit, and the socket is closed only
        // after that thread has finished.
        done = true;
        if (acceptor.joinable())
            acceptor.join();
        socket.close();
    }
    juce::String url() const { return "http://127.0.0.1:" + juce::String (boundPort) + "/"; }

    juce::StreamingSocket socket;
    bool listening = false;
    int boundPort = 0;
    std::atomic<bool> done { false };
    std::atomic<int> connections { 0 };
    std::thread acceptor;
};

TEST (EditorOpening, TheFirstEditorStartsTheUpdateCheckAndALaterOneDoesNot)
{
    CountingServer server;
    ASSERT_TRUE (server.listening);
    PluginInstance instance;
    auto& check = instance.processor->getUpdateCheck();
    check.setEndpoint (server.url());
    // Zero retry waits stop backoff delays from stretching the test.
    check.setRetryWaits ({ 0, 0, 0, 0, 0 });
    // Earlier editors of this process may have left a recent check behind.
    check.setClock ([] { return juce::Time::currentTimeMillis() / 1000 + 10 * 86400; });
    EXPECT_FALSE (check.started);

    instance.openStartedEditor();
    EXPECT_TRUE (check.started);
    // The test waits until at least one connection has arrived and the check has finished, with
    // 10000 passed as the limit.
    ASSERT_TRUE (pumpUntil ([&] { return server.connections.load() > 0 && ! check.isRunning(); }, 10000));
    const int afterFirst = server.connections.load();

    instance.closeEditor();
    instance.openStartedEditor();
    // After the reopen there are 300 pumps to give a second check a chance to run. The connection
    // count must not change.
    pumpMessages (300);
    EXPECT_FALSE (check.isRunning());
    EXPECT_EQ (server.connections.load(), afterFirst);
}
} // namespace
} // namespace lullspan::test::EditorOpeningTest
