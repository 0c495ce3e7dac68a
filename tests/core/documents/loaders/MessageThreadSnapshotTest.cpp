/*
 * Tests MessageThreadSnapshot, which obtains a copy of state through a CopyMaker. On the message
 * thread, take() makes the copy at once. From another thread, the copy is made on the message
 * thread while messages are pumped. Otherwise take() gives the copy stored by the last refresh(),
 * or null before any. Requests still queued when the snapshot is destroyed must not call the
 * maker.
 */
#include "core/documents/loaders/MessageThreadSnapshot.h"
#include "core/state/leaves/SimpleStateModel.h"
#include "support/MessageLoopStep.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace lullspan::MessageThreadSnapshotTest
{
namespace
{

void pumpMessagesUntil (const std::atomic<bool>& finished)
{
    // Gives up after ten seconds, so a snapshot that never answers fails the test instead of
    // hanging it.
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

struct Recorder
{
    // The value each copy captures when made; tests change it between takes to tell copies apart.
    std::atomic<int> running { 1 };
    // Counts maker calls, so a test can see whether a queued request still made a copy.
    std::atomic<int> copies { 0 };
    std::thread::id madeOn;

    MessageThreadSnapshot::CopyMaker maker()
    {
        return [this]
        {
            ++copies;
            madeOn = std::this_thread::get_id();
            return std::make_shared<const SimpleStateModel<int>> (running.load());
        };
    }
};

int valueOf (const std::shared_ptr<const StateModel>& copy)
{
    // Every copy here comes from Recorder::maker, so the static_cast to SimpleStateModel<int>
    // matches the object.
    return static_cast<const SimpleStateModel<int>&> (*copy).getValue();
}

TEST (MessageThreadSnapshot, CopiesAtOnceOnTheMessageThread)
{
    Recorder recorder;
    MessageThreadSnapshot snapshot (recorder.maker());

    recorder.running = 5;
    // The test's thread is the message thread here, so the copy is made inside take() and holds 5.
    const auto copy = snapshot.take();
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (valueOf (copy), 5);
    EXPECT_EQ (recorder.copies, 1);
}

TEST (MessageThreadSnapshot, OtherThreadsGetACopyMadeOnTheMessageThread)
{
    Recorder recorder;
    MessageThreadSnapshot snapshot (recorder.maker(), 5000);
    recorder.running = 7;

    std::atomic<bool> finished { false };
    std::shared_ptr<const StateModel> copy;
    std::thread saver ([&]
                       {
                           copy = snapshot.take();
                           finished = true;
                       });

    // Pumping lets the saver's request run on this thread, which is why madeOn must equal it.
    pumpMessagesUntil (finished);
    saver.join();

    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (valueOf (copy), 7);
    EXPECT_EQ (recorder.madeOn, std::this_thread::get_id());
}

TEST (MessageThreadSnapshot, ABusyMessageThreadGivesTheMostRecentEarlierCopy)
{
    Recorder recorder;
    auto snapshot = std::make_unique<MessageThreadSnapshot> (recorder.maker(), 20);

    std::shared_ptr<const StateModel> copy;
    // Nothing pumps messages and nothing was refreshed yet, so there is no copy to give.
    std::thread ([&] { copy = snapshot->take(); }).join();
    EXPECT_EQ (copy, nullptr);

    recorder.running = 3;
    // refresh() stores a copy holding 3; the later 4 is never seen because the next take again
    // gets no answer.
    snapshot->refresh();
    recorder.running = 4;
    std::thread ([&] { copy = snapshot->take(); }).join();
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (valueOf (copy), 3);

    // The asks still queued run harmlessly after the snapshot is gone.
    const auto copiesBefore = recorder.copies.load();
    snapshot.reset();
    pumpPendingMessages();
    // An unchanged count shows the queued requests did not call the maker after destruction.
    EXPECT_EQ (recorder.copies, copiesBefore);
}

} // namespace
} // namespace lullspan::MessageThreadSnapshotTest
