#include "core/documents/support/TransmitterFixture.h"

#include "core/state/model/StateChangeWatch.h"
#include "support/MessageLoopStep.h"

#include <atomic>
#include <functional>
#include <thread>

namespace lullspan::test::PluginStateTransmitterThreadTest
{
namespace
{

using PluginStateTransmitterThreads = TransmitterFixture;

void pumpMessagesUntil (const std::atomic<bool>& finished)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;

    while (! finished && juce::Time::getMillisecondCounter() < deadline)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

void pumpPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

TEST_F (PluginStateTransmitterThreads, ASaveFromAnotherThreadWritesTheRunningValues)
{
    changeAll (running());

    juce::MemoryBlock block;
    std::atomic<bool> finished { false };
    std::thread saver ([&]
                       {
                           PluginStateTransmitter::WriteRequest request (block, newState());
                           transmitter->write (request);
                           finished = true;
                       });

    pumpMessagesUntil (finished);
    saver.join();

    const auto result = load (block);
    ASSERT_TRUE (result.ok) << result.errors.joinIntoString (" | ");
    EXPECT_EQ (as (result).level.getValue(), 0.8125f);
    EXPECT_EQ (as (result).colour.getValue(), Colour::blue);
}

TEST_F (PluginStateTransmitterThreads, ASaveWhileTheMessageThreadIsBusyWritesTheLastCopy)
{
    changeAll (running());
    write (PluginStateTransmitter::Format::Binary, running()); // a save here keeps a copy
    running().level.setValue (0.5f);

    // The message thread does not answer: it is busy in this test.
    juce::MemoryBlock block;
    std::thread saver ([&]
                       {
                           PluginStateTransmitter::WriteRequest request (block, newState());
                           transmitter->write (request);
                       });
    saver.join();
    pumpPendingMessages();

    const auto result = load (block);
    ASSERT_TRUE (result.ok) << result.errors.joinIntoString (" | ");
    EXPECT_EQ (as (result).level.getValue(), 0.8125f);
}

// The timer's refresh keeps the copy for busy moments current: a save from
// another thread then finds every change made before the last tick.
TEST_F (PluginStateTransmitterThreads, ASaveWhileTheMessageThreadIsBusyFindsTheChangesOfTheLastTick)
{
    transmitter->refreshWriteFallback();
    changeAll (running());
    running().level.setValue (0.5f);
    transmitter->refreshWriteFallback();

    // The message thread does not answer: it is busy in this test.
    juce::MemoryBlock block;
    std::thread saver ([&]
                       {
                           PluginStateTransmitter::WriteRequest request (block, newState());
                           transmitter->write (request);
                       });
    saver.join();
    pumpPendingMessages();

    const auto result = load (block);
    ASSERT_TRUE (result.ok) << result.errors.joinIntoString (" | ");
    EXPECT_EQ (as (result).level.getValue(), 0.5f);
    EXPECT_EQ (as (result).colour.getValue(), Colour::blue);
}

// What the refresh asks before it copies: a change anywhere in the tree,
// the metadata's members included, since the watch was last cleared.
TEST_F (PluginStateTransmitterThreads, AChangeWatchSeesEveryNodeAndNothingElse)
{
    StateChangeWatch watch;
    EXPECT_EQ (watch.getWatched(), nullptr);
    watch.watch (running());
    EXPECT_EQ (watch.getWatched(), &running());
    EXPECT_TRUE (watch.hasChanged()); // a new tree counts as a change
    watch.clear();

    const std::function<void()> changes[] = {
        [this] { running().level.setValue (0.75f); },
        [this] { running().colour.setValue (Colour::red); },
        [this] { running().metaData.programName.setValue ("Named"); },
    };
    for (const auto& change : changes)
    {
        EXPECT_FALSE (watch.hasChanged());
        change();
        EXPECT_TRUE (watch.hasChanged());
        watch.clear();
    }

    // A write reads the state without changing it.
    juce::MemoryBlock block;
    PluginStateTransmitter::WriteRequest request (block, newState());
    transmitter->write (request);
    EXPECT_FALSE (watch.hasChanged());

    // The tree may go first.
    auto other = newState();
    watch.watch (*other);
    other.reset();
    watch.clear();
    running().level.setValue (0.125f);
    EXPECT_FALSE (watch.hasChanged());
}

} // namespace
} // namespace lullspan::test::PluginStateTransmitterThreadTest
