/*
 * Puts the plugin editor in a real X window for display tests. SetUp skips the test without a
 * display or xdotool, show() places the started editor on the desktop with keyboard focus, and
 * TearDown closes popup menus before taking the window down.
 */
#include "EditorWindow.h"

#include "ui/menu/BwLookAndFeel.h"

#include <X11/Xlib.h>

namespace lullspan::test
{
void EditorWindow::SetUp()
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display; the test script runs this under xvfb-run";
    if (! xdotool ({ "version" }))
        GTEST_SKIP() << "xdotool is not installed";
    // An empty handler ignores X errors, which Xlib's default handler would answer by ending the
    // process.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}

void EditorWindow::TearDown()
{
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages (100);
    if (instance.editor != nullptr)
        instance.editor->removeFromDesktop();
}

AudioEditor& EditorWindow::show()
{
    auto& editor = instance.openStartedEditor();
    editor.setTopLeftPosition (60, 60);
    editor.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor.setVisible (true);
    editor.setWantsKeyboardFocus (true);
    // The window must be on screen before the focus grab can take effect.
    pumpMessages (300);
    editor.grabKeyboardFocus();
    pumpMessages (100);
    return editor;
}

juce::Component* EditorWindow::openMenuWindow() const
{
    auto* lookAndFeel = instance.services().getService<BwLookAndFeel> (ServiceDomain::Editor, "BwLookAndFeel");
    const auto& windows = lookAndFeel->getWindowHandler().getVisibleWindows();
    // The last visible window is the menu that opened most recently.
    return windows.isEmpty() ? nullptr : windows.getLast();
}
} // namespace lullspan::test
