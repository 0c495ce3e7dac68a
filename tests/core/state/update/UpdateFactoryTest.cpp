/*
 * Tests StateModelUpdateFactory through the Copy fixture. A test builds a receiving Copy, and
 * often a sending one. It posts updates into the receiver's queue, either through the factory's
 * static post functions or through postRoot, then drains the queue on the test thread. Finally it
 * checks node values, the context's generation and filter, what reached the receiver's disposer,
 * and how many allocations the posts made. Each sender or receiver generation is set on a Copy's
 * context before posting, and the outcome depends on it.
 */
#include "UpdateTestCopy.h"

#include "support/AllocationCounter.h"

#include "core/state/leaves/SimpleStateModelModification.h"
#include "core/state/update/LatestValueForwards.h"

#include <gtest/gtest.h>

namespace lullspan::test::UpdateFactoryTest
{
namespace
{
// plain carries no flags, so the generation rule applies in full. acrossRoots adds
// acrossGenerationsFlag, which in the cases below lets an update from an older generation still
// apply.
constexpr StateUpdateContext plain { StateUpdateContext::audioKind };
constexpr StateUpdateContext acrossRoots { StateUpdateContext::audioKind, 0, StateUpdateContext::acrossGenerationsFlag };

TEST (StateModelUpdateFactory, ValueUpdatesOfAnotherGenerationFollowTheGenerationRule)
{
    struct Case
    {
        const char* name;
        int current;
        int sent;
        StateUpdateContext context;
        // Called as (current generation, sent generation, node index). Returning true drops the
        // update. An empty filter ({}) leaves an older update dropped, as the "older" case shows.
        StateModelUpdateFactory::Filter filter;
        bool applied;
    };
    // Only a matching generation applies by default: "older" (receiver 1, sender 0) and "newer"
    // (receiver 0, sender 1) are both dropped. An older update gets through when
    // acrossGenerationsFlag is set or when the filter returns false.
    const Case cases[] = {
        { "same generation", 0, 0, plain, {}, true },
        { "older", 1, 0, plain, {}, false },
        { "newer", 0, 1, plain, {}, false },
        { "older, across roots", 1, 0, acrossRoots, {}, true },
        { "older, filter drops", 1, 0, plain, [] (int, int, int) { return true; }, false },
        { "older, filter keeps", 1, 0, plain, [] (int, int, int) { return false; }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Copy receiver, sender;
        receiver.context.setGeneration (c.current);
        receiver.context.setFilter (c.filter);
        // The update takes its generation from the sender factory's context, which is why the
        // sender's generation decides each case.
        sender.context.setGeneration (c.sent);

        StateModelUpdateFactory::postSimpleModificationUpdate (*receiver.factory, c.context, ModificationValueVariant (0.5f),
                                                               receiver.level(), sender.factory);
        receiver.drain();
        // level starts at 0.0f, so a value still at 0.0f means the update was dropped.
        EXPECT_EQ (receiver.holder.item.level.getValue(), c.applied ? 0.5f : 0.0f);
    }
}

TEST (StateModelUpdateFactory, TheFilterIsAskedWithBothGenerationsAndTheNode)
{
    Copy receiver, sender;
    receiver.context.setGeneration (3);
    sender.context.setGeneration (2);
    std::vector<int> asked;
    receiver.context.setFilter (
        [&asked] (int current, int sent, int index)
        {
            asked = { current, sent, index };
            return true;
        });
    StateModelUpdateFactory::postSimpleModificationUpdate (*receiver.factory, plain, ModificationValueVariant (0.5f),
                                                           receiver.level(), sender.factory);
    receiver.drain();
    // The order shows the filter's argument order: the receiver's generation 3 first, then the
    // sender's 2, then the node.
    EXPECT_EQ (asked, (std::vector<int> { 3, 2, receiver.level() }));
}

TEST (StateModelUpdateFactory, InformsAndRecordsReachTheirNodeUnlessStale)
{
    for (const bool stale : { false, true })
    {
        SCOPED_TRACE (stale);
        Copy receiver, sender;
        // The receiver's generation is left as constructed, and a sender at 1 makes both the
        // inform and the record stale.
        sender.context.setGeneration (stale ? 1 : 0);
        RecordingListener listener;
        receiver.holder.flag.addListener (&listener);
        // Records reach the node's current modifier, i.e. its dispatcher.
        auto dispatcher = attachReceiver (receiver.holder.item.title);
        dispatcher->applies = true;

        // The listener must see this exact context, acknowledgement included, so the inform passes
        // its context through unchanged.
        const StateUpdateContext ack (StateUpdateContext::messageKind, StateUpdateContext::acknowledgement);
        StateModelUpdateFactory::postInform (*receiver.factory, ack, receiver.holder.flag.getNodeIndex(), sender.factory);
        StateModelUpdateFactory::postModificationUpdate (
            *receiver.factory, plain,
            std::make_shared<SimpleStateModelModification<juce::String>> (receiver.holder.item.title.getNodeIndex(), "sent"),
            sender.factory);
        receiver.drain();

        // title starts empty, so "" means the record was dropped and "sent" means it reached the
        // dispatcher.
        EXPECT_EQ (receiver.holder.item.title.getValue(), stale ? "" : "sent");
        ASSERT_EQ (listener.count(), stale ? 0 : 1);
        if (! stale)
        {
            EXPECT_EQ (listener.lastContext(), ack);
        }
    }
}

// The cases run in order on one copy, so the generation carries over from one case to the next.
// The root at 1 is below 2 and is dropped, leaving count at 0. The roots at 2 apply and keep the
// generation at 2. The root at 5 applies and moves it to 5. If 5 came first, the later roots at 2
// would be dropped.
TEST (StateModelUpdateFactory, RootsOfAnOlderGenerationAreDroppedAndOthersMoveTheGenerationOn)
{
    Copy copy;
    copy.context.setGeneration (2);

    const struct
    {
        int generation;
        int count;
        int expected;
    } cases[] = { { 1, 10, 0 }, { 2, 20, 20 }, { 2, 30, 30 }, { 5, 40, 40 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.generation);
        auto root = std::make_shared<TestHolder>();
        root->count.setValue (c.count);
        bool filterSeen = false;
        copy.factory->postRoot (StateUpdateContext (StateUpdateContext::loadKind), root, c.generation,
                                &StateModelUpdateFactory::copyRoot, [&filterSeen] (int, int, int) { return filterSeen = true; });
        copy.drain();
        EXPECT_EQ (copy.holder.count.getValue(), c.expected);
        // An accepted root sets the generation to the larger of the two, never lowering it.
        EXPECT_EQ (copy.context.getGeneration(), std::max (2, c.generation));
        EXPECT_EQ (static_cast<bool> (copy.context.getFilter()), c.generation >= 2);
    }
}

TEST (StateModelUpdateFactory, OnlyRootUpdatesCrossLinksAndNeverBack)
{
    Copy a, b;
    // The factories are linked in both directions, yet only a root crosses, and it crosses just
    // once: b does not send it back to a.
    LinkableTaskFactory::link (*a.factory, *b.factory);
    LinkableTaskFactory::link (*b.factory, *a.factory);

    StateModelUpdateFactory::postSimpleModificationUpdate (*a.factory, plain, ModificationValueVariant (0.5f), a.level(),
                                                           a.factory);
    a.drain();
    EXPECT_EQ (a.holder.item.level.getValue(), 0.5f);
    EXPECT_EQ (b.queue->getPendingCount(), 0);

    auto root = std::make_shared<TestHolder>();
    root->count.setValue (7);
    a.factory->postRoot (StateUpdateContext (StateUpdateContext::loadKind), root, 1);
    a.drain();
    EXPECT_EQ (a.holder.count.getValue(), 7);
    // The root posted to a left one task in b's queue, and b takes on the root's generation 1.
    EXPECT_EQ (b.queue->getPendingCount(), 1);
    b.drain();
    EXPECT_EQ (b.holder.count.getValue(), 7);
    EXPECT_EQ (b.context.getGeneration(), 1);
    EXPECT_EQ (a.queue->getPendingCount(), 0);
}

// Each payload the receiver is done with ends in its disposer, in posting order: the record, the
// shared value, then the root. The plain int 2 holds nothing to dispose, so three objects are
// kept, not four.
TEST (StateModelUpdateFactory, PayloadsEndInTheReceivingCopysDisposer)
{
    Copy copy;
    auto record = std::make_shared<SimpleStateModelModification<juce::String>> (copy.holder.item.title.getNodeIndex(), "x");
    std::shared_ptr<void> shared = std::make_shared<int> (3);
    auto root = std::make_shared<TestHolder>();

    StateModelUpdateFactory::postModificationUpdate (*copy.factory, plain, record, copy.factory);
    StateModelUpdateFactory::postSimpleModificationUpdate (*copy.factory, plain, ModificationValueVariant (shared),
                                                           copy.holder.count.getNodeIndex(), copy.factory);
    StateModelUpdateFactory::postSimpleModificationUpdate (*copy.factory, plain, ModificationValueVariant (2),
                                                           copy.holder.count.getNodeIndex(), copy.factory);
    copy.factory->postRoot (StateUpdateContext (StateUpdateContext::loadKind), root, 0);
    copy.drain();

    ASSERT_EQ (copy.disposer.kept.size(), 3u);
    EXPECT_EQ (copy.disposer.kept[0].get(), record.get());
    EXPECT_EQ (copy.disposer.kept[1].get(), shared.get());
    EXPECT_EQ (copy.disposer.kept[2].get(), root.get());
    // The root replaced the state after the int update set count to 2. A fresh TestHolder's count
    // is 0.
    EXPECT_EQ (copy.holder.count.getValue(), 0); // the root came last

    // A text (what a copy gave up) goes there too, with its characters.
    ModificationValueVariant text;
    text.setText (juce::String ("given up"));
    const auto* characters = text.getText()->getCharPointer().getAddress();
    StateModelUpdateFactory::postSimpleModificationUpdate (*copy.factory, plain, std::move (text),
                                                           copy.holder.count.getNodeIndex(), copy.factory);
    copy.drain();
    ASSERT_EQ (copy.disposer.texts.size(), 1u);
    // The same character address shows the text was moved into the disposer, not copied.
    EXPECT_EQ (copy.disposer.texts[0].getCharPointer().getAddress(), characters);

    // Also when the queue goes away before performing them.
    copy.disposer.kept.clear();
    StateModelUpdateFactory::postModificationUpdate (*copy.factory, plain, record, copy.factory);
    // Destroying the queue with the record still pending must still hand the record to the
    // disposer.
    copy.queue.reset();
    ASSERT_EQ (copy.disposer.kept.size(), 1u);
    EXPECT_EQ (copy.disposer.kept[0].get(), record.get());
}

TEST (StateModelUpdateFactory, AnExhaustedPoolAllocatesAndTheNewElementJoinsThePool)
{
    // Posting past the pool's size makes it allocate. Once the queue is drained, the extra element
    // stays in the pool, so later posts no longer allocate.
    Copy copy (2); // four value updates in the pool
    auto postValues = [&copy] (int n)
    {
        for (int i = 0; i < n; ++i)
            StateModelUpdateFactory::postSimpleModificationUpdate (*copy.factory, plain, ModificationValueVariant (i),
                                                                   copy.holder.count.getNodeIndex(), copy.factory);
    };

    {
        AllocationCounter counter;
        postValues (4);
        EXPECT_EQ (counter.count(), 0u);
        // The fifth post finds the pool empty and allocates.
        postValues (1);
        EXPECT_GT (counter.count(), 0u);
    }
    copy.drain();
    // The last value posted was i = 0 from postValues(1), so count ends at 0.
    EXPECT_EQ (copy.holder.count.getValue(), 0);
    {
        AllocationCounter counter;
        postValues (5);
        copy.drain();
        EXPECT_EQ (counter.count(), 0u);
    }
    EXPECT_EQ (copy.holder.count.getValue(), 4);
}

constexpr StateUpdateContext host { StateUpdateContext::hostParameterKind };

// For each node, a stream of latest values leaves one queued task, whatever the number of posts.
// That task applies only the newest value and notifies its listener once.
TEST (StateModelUpdateFactory, LatestValuesQueueOneTaskPerNodeAndTheNewestValueWins)
{
    Copy receiver, sender;
    receiver.factory->reserveLatestValues();
    const int count = receiver.holder.count.getNodeIndex();
    std::vector<int> seenCounts;
    std::vector<float> seenLevels;
    auto countListener = receiver.holder.count.createFunctionListener (
        [&] (StateUpdateContext c)
        {
            EXPECT_EQ (c, host);
            seenCounts.push_back (receiver.holder.count.getValue());
        });
    auto levelListener = receiver.holder.item.level.createFunctionListener (
        [&] (StateUpdateContext) { seenLevels.push_back (receiver.holder.item.level.getValue()); });

    // Far more values than the queue and the value pool hold, for two nodes.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        seenCounts.clear();
        seenLevels.clear();
        {
            AllocationCounter counter;
            for (int i = 1; i <= 1000; ++i)
            {
                // Shifting by round makes each round's newest value different: count ends at 1000
                // + round. The level ends at 1.0 - 0.5 * round, for example 0.0 in round 2. That
                // level is below the previous round's value, so an update must apply even when the
                // new value is lower.
                StateModelUpdateFactory::postLatestValue (*receiver.factory, host, ModificationValueVariant (i + round),
                                                          count, sender.factory);
                StateModelUpdateFactory::postLatestValue (*receiver.factory, host,
                                                          ModificationValueVariant ((float) i / 1000.0f - 0.5f * (float) round),
                                                          receiver.level(), sender.factory);
            }
            // 2000 posts use the reserved slots only, so nothing is allocated.
            EXPECT_EQ (counter.count(), 0u);
        }
        // One task for count and one for level, whether there are 1000 posts per node or just one.
        EXPECT_EQ (receiver.queue->getPendingCount(), 2);
        EXPECT_TRUE (receiver.factory->getLatestValues()->isQueued (count));
        receiver.drain();
        // Draining clears the node's queued mark, so the next round's first post queues a new
        // task.
        EXPECT_FALSE (receiver.factory->getLatestValues()->isQueued (count));
        EXPECT_EQ (seenCounts, (std::vector<int> { 1000 + round }));
        EXPECT_EQ (seenLevels, (std::vector<float> { 1.0f - 0.5f * (float) round }));
    }
}

// The slot keeps the generation of its newest post. From generation 0 then 1, the value 7 arrives
// at generation 1 and applies. From generation 1 then 0, the value 7 carries generation 0, is
// dropped as stale, and count stays 0.
TEST (StateModelUpdateFactory, ALatestValueCarriesTheGenerationOfItsNewestPost)
{
    // The receiver is at generation 1; the sender posts from generation 0
    // (a value from before a load) and from 1, in either order.
    for (const bool newestIsCurrent : { true, false })
    {
        SCOPED_TRACE (newestIsCurrent);
        Copy receiver, sender;
        receiver.factory->reserveLatestValues();
        receiver.context.setGeneration (1);
        sender.context.setGeneration (newestIsCurrent ? 0 : 1);
        StateModelUpdateFactory::postLatestValue (*receiver.factory, host, ModificationValueVariant (5),
                                                  receiver.holder.count.getNodeIndex(), sender.factory);
        sender.context.setGeneration (newestIsCurrent ? 1 : 0);
        StateModelUpdateFactory::postLatestValue (*receiver.factory, host, ModificationValueVariant (7),
                                                  receiver.holder.count.getNodeIndex(), sender.factory);
        receiver.drain();
        EXPECT_EQ (receiver.holder.count.getValue(), newestIsCurrent ? 7 : 0);
    }
}

TEST (StateModelUpdateFactory, LatestValuesFallBackToPooledUpdatesWhereTheyHaveNoSlot)
{
    struct Case
    {
        const char* name;
        bool reserved;
        bool sharedValue;
        int expectedPending;
    };
    // Without reserved slots, or with a shared value, each post becomes its own pooled update,
    // giving 3 pending. A plain float with a slot folds into one task.
    const Case cases[] = {
        { "no slots reserved", false, false, 3 },
        { "a shared value", true, true, 3 },
        { "a plain value in its slot", true, false, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Copy copy;
        if (c.reserved)
            copy.factory->reserveLatestValues();
        for (int i = 1; i <= 3; ++i)
        {
            const auto value = c.sharedValue ? ModificationValueVariant (std::shared_ptr<void> (std::make_shared<int> (i)))
                                             : ModificationValueVariant ((float) i);
            StateModelUpdateFactory::postLatestValue (*copy.factory, host, value, copy.level(), copy.factory);
        }
        EXPECT_EQ (copy.queue->getPendingCount(), c.expectedPending);
        copy.drain();
        // Every case ends with the newest value, 3.0f. It is checked only for the plain floats.
        if (! c.sharedValue)
        {
            EXPECT_EQ (copy.holder.item.level.getValue(), 3.0f);
        }
    }

    // An index outside the copy's nodes is handed on as before (and then
    // finds no node).
    Copy copy;
    copy.factory->reserveLatestValues();
    // Index 10000 lies outside this copy's nodes, so the post becomes one ordinary pooled update.
    // Draining it must not fail.
    StateModelUpdateFactory::postLatestValue (*copy.factory, host, ModificationValueVariant (1), 10000, copy.factory);
    EXPECT_EQ (copy.queue->getPendingCount(), 1);
    copy.drain();
}
} // namespace
} // namespace lullspan::test::UpdateFactoryTest
