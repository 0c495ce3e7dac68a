#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#if LULLSPAN_TEST_X11
 #include <X11/Xlib.h>
#endif

#include <cstdio>
#include <cstdlib>

namespace
{
// JUCE's windowing crashes when DISPLAY names a server it cannot reach (a
// stale DISPLAY is common over SSH). Such a display is taken away before
// JUCE starts, so every suite that needs one skips with its reason instead.
void dropUnreachableDisplay()
{
#if LULLSPAN_TEST_X11
    const char* name = std::getenv ("DISPLAY");
    if (name == nullptr || *name == '\0')
        return;
    if (auto* display = XOpenDisplay (name))
    {
        XCloseDisplay (display);
        return;
    }
    std::fprintf (stderr, "The X display \"%s\" cannot be opened; the tests that need a display skip.\n", name);
    ::unsetenv ("DISPLAY");
#endif
}
} // namespace

// Every test binary runs with JUCE initialised, so message-thread code
// (timers, the message manager, async updates) has a message manager.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    dropUnreachableDisplay();
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
