#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace lullspan::test
{
/** Runs work on a thread with a 512 KiB stack (the default of secondary
    threads on macOS, where hosts run the plug-in) and waits for it. */
inline bool runOnSmallStack (std::function<void()> work)
{
    struct Runner : juce::Thread
    {
        explicit Runner (std::function<void()> w) : juce::Thread ("small stack", 512 * 1024), job (std::move (w)) {}
        void run() override { job(); }
        std::function<void()> job;
    };

    Runner runner (std::move (work));

    if (! runner.startThread())
        return false;

    return runner.waitForThreadToExit (120000);
}
} // namespace lullspan::test
