#include "core/documents/support/TransmitterFixture.h"

#include <atomic>
#include <thread>

namespace juce
{
// JUCE's own dispatch step (defined with its message loop); the tests run on
// the message thread and pump it while a save waits on another thread.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace lullspan::test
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

} // namespace
} // namespace lullspan::test
