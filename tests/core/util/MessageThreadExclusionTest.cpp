#include "core/util/MessageThreadCheck.h"
#include "core/util/MessageThreadExclusion.h"
#include "support/MessageLoopStep.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace lullspan::MessageThreadExclusionTest
{
namespace
{
// Runs the message loop on this (the message) thread until the flag is set;
// false when that took longer than ten seconds.
bool pumpUntil (const std::atomic<bool>& flag)
{
    const auto end = juce::Time::getMillisecondCounter() + 10000;
    while (! flag.load())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
    return true;
}

// What a thread other than the message thread saw of itself.
struct Seen
{
    bool heldWhileAcquired = false;
    bool countsAsMessageThread = false;
    bool runsAsMessageThread = false;
    bool runsAsMessageThreadAfterRelease = true;
    bool countsAsMessageThreadAfterInnerScope = false;
    bool countsAsMessageThreadAfterRelease = true;
    int messagesRunWhileHeld = -1;
};

// While a host thread holds the exclusion the message thread runs nothing
// (a message posted meanwhile waits), the holder passes the thread checks,
// a nested exclusion neither holds nor releases anything, and after the
// release the message thread goes on and the holder is a stranger again.
TEST (MessageThreadExclusion, AnotherThreadHoldsTheMessageThreadStillUntilItReleases)
{
    std::atomic<int> messagesRun { 0 };
    std::atomic<bool> finished { false };
    Seen seen;
    std::thread host ([&]
                      {
                          MessageThreadExclusion exclusion;
                          exclusion.acquire();
                          exclusion.acquire(); // again: nothing more to take
                          seen.heldWhileAcquired = exclusion.isHeld();
                          seen.countsAsMessageThread = MessageThreadCheck::isMessageThread();
                          seen.runsAsMessageThread = runsAsMessageThread();
                          juce::MessageManager::callAsync ([&messagesRun] { ++messagesRun; });
                          {
                              const ScopedMessageThreadExclusion inner;
                          }
                          seen.countsAsMessageThreadAfterInnerScope = MessageThreadCheck::isMessageThread();
                          std::this_thread::sleep_for (std::chrono::milliseconds (100));
                          seen.messagesRunWhileHeld = messagesRun.load();
                          exclusion.release();
                          seen.countsAsMessageThreadAfterRelease = MessageThreadCheck::isMessageThread();
                          seen.runsAsMessageThreadAfterRelease = runsAsMessageThread();
                          finished = true;
                      });
    const bool ended = pumpUntil (finished);
    std::atomic<bool> delivered { false };
    juce::MessageManager::callAsync ([&delivered] { delivered = true; });
    pumpUntil (delivered);
    host.join();

    ASSERT_TRUE (ended);
    EXPECT_TRUE (seen.heldWhileAcquired);
    EXPECT_TRUE (seen.countsAsMessageThread);
    EXPECT_TRUE (seen.runsAsMessageThread);
    EXPECT_TRUE (seen.countsAsMessageThreadAfterInnerScope);
    EXPECT_EQ (seen.messagesRunWhileHeld, 0);
    EXPECT_FALSE (seen.countsAsMessageThreadAfterRelease);
    EXPECT_FALSE (seen.runsAsMessageThreadAfterRelease);
    EXPECT_EQ (messagesRun.load(), 1);
}

// On the message thread there is nothing to keep out: nothing is held and
// the loop goes on as before.
TEST (MessageThreadExclusion, OnTheMessageThreadItHoldsNothing)
{
    MessageThreadExclusion exclusion;
    exclusion.acquire();
    EXPECT_FALSE (exclusion.isHeld());
    EXPECT_TRUE (MessageThreadCheck::isMessageThread());
    EXPECT_TRUE (runsAsMessageThread());

    std::atomic<bool> delivered { false };
    juce::MessageManager::callAsync ([&delivered] { delivered = true; });
    EXPECT_TRUE (pumpUntil (delivered));
    exclusion.release();
    EXPECT_TRUE (MessageThreadCheck::isMessageThread());
}
} // namespace
} // namespace lullspan::MessageThreadExclusionTest
