#pragma once

#include <juce_core/juce_core.h>

namespace juce
{
// JUCE's own step of the message loop (defined with its message manager, not
// in a public header): tests on the message thread pump it while another
// thread waits or while a window or menu reacts.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace lullspan::test
{
// Runs the message loop (this thread's) for about the given time.
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}
} // namespace lullspan::test
