#pragma once

#include <juce_core/juce_core.h>

namespace lullspan::test
{
// Runs xdotool with the arguments (real pointer and keyboard events on the X
// display): whether it ran and succeeded.
inline bool xdotool (const juce::StringArray& arguments)
{
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    juce::ChildProcess process;
    if (! process.start (command, 0))
        return false;
    return process.waitForProcessToFinish (5000) && process.getExitCode() == 0;
}
} // namespace lullspan::test
