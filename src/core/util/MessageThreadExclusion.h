#pragma once

#include <juce_events/juce_events.h>

namespace lullspan
{
// Keeps the message thread out while another thread runs message-side code.
//
// A host calls the plug-in from threads of its own (construction, prepare,
// release, programs, destruction) while JUCE runs the plug-in's message loop
// and its timers on another thread. Off the message thread this holds JUCE's
// message manager lock: the message thread then waits between two messages
// until it is released, and the thread checks accept the holder as the
// message thread. On the message thread, on a thread that already holds the
// lock, or with no message manager, nothing else can run message-side code,
// so it holds nothing.
//
// It waits for the message thread: never use it on the audio thread.
class MessageThreadExclusion
{
public:
    MessageThreadExclusion() = default;
    ~MessageThreadExclusion() { release(); }

    // Waits until the message thread stands still (or returns at once where
    // there is nothing to keep out). Calling it again while held does nothing.
    void acquire();
    // Lets the message thread go on; does nothing when nothing is held.
    void release() noexcept;
    bool isHeld() const noexcept { return held; }

private:
    juce::MessageManager::Lock lock;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadExclusion)
};

// True where message-side code may run at once: on the message thread, on a
// thread that keeps it out (one that holds its lock), and where no message
// manager exists. Elsewhere such work is handed to the message thread.
bool runsAsMessageThread() noexcept;

// Holds the exclusion for one scope: a host call that reaches message-side code.
class ScopedMessageThreadExclusion
{
public:
    ScopedMessageThreadExclusion() { exclusion.acquire(); }

private:
    MessageThreadExclusion exclusion;

    JUCE_DECLARE_NON_COPYABLE (ScopedMessageThreadExclusion)
};
} // namespace lullspan
