// One thread posts host values for two nodes as fast as it can while another
// drains the receiving queue: the receiver never goes back to an older value,
// ends with the newest one, and the queue never holds more than one task per
// node. Named Stress* so that CI runs it under ThreadSanitizer.

#include "UpdateTestCopy.h"

#include "core/state/update/LatestValueForwards.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace lullspan::test::LatestValueStressTest
{
namespace
{
TEST (StressLatestValues, NewestValueWinsWhilePostingAndDrainingRunTogether)
{
    constexpr int posts = 20000;
    const StateUpdateContext host (StateUpdateContext::hostParameterKind);
    Copy receiver, sender;
    receiver.factory->reserveLatestValues();
    const int count = receiver.holder.count.getNodeIndex();
    const int level = receiver.level();

    std::atomic<bool> posting { true };
    std::atomic<int> mostPending { 0 };
    std::thread poster ([&]
                        {
                            for (int i = 1; i <= posts; ++i)
                            {
                                StateModelUpdateFactory::postLatestValue (*receiver.factory, host, ModificationValueVariant (i),
                                                                          count, sender.factory);
                                StateModelUpdateFactory::postLatestValue (*receiver.factory, host,
                                                                          ModificationValueVariant ((float) i), level,
                                                                          sender.factory);
                                const int pending = receiver.queue->getPendingCount();
                                if (pending > mostPending.load())
                                    mostPending = pending;
                            }
                            posting = false;
                        });

    // This thread is the receiving domain's.
    int previousCount = 0;
    float previousLevel = 0.0f;
    int backwards = 0;
    while (posting.load())
    {
        receiver.drain();
        const int c = receiver.holder.count.getValue();
        const float l = receiver.holder.item.level.getValue();
        backwards += (c < previousCount || l < previousLevel) ? 1 : 0;
        previousCount = c;
        previousLevel = l;
    }
    poster.join();
    receiver.drain();

    EXPECT_EQ (backwards, 0);
    EXPECT_LE (mostPending.load(), 2);
    EXPECT_EQ (receiver.holder.count.getValue(), posts);
    EXPECT_EQ (receiver.holder.item.level.getValue(), (float) posts);
    EXPECT_EQ (receiver.queue->getPendingCount(), 0);
}
} // namespace
} // namespace lullspan::test::LatestValueStressTest
