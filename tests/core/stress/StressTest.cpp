// Multi-threaded stress of the FIFOs, pools, task queues and event posting.
// Suites are named Stress* so that CI can run exactly these under TSan.
#include "core/events/AbstractEventDispatcher.h"
#include "core/events/EventFactory.h"
#include "core/fifo/MultiInputFifo.h"
#include "core/fifo/Recycler.h"
#include "core/tasks/TaskQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace lullspan::StressTest
{
namespace
{
// Four producers with 5000 items each give 20000 items or tasks per test.
constexpr int producers = 4;
constexpr int perProducer = 5000;

// Encodes producer and sequence number in the pointer's target.
struct Item
{
    int producer = 0;
    int sequence = 0;
};

struct CountingFifo : MultiInputFifo<Item*>
{
    // clear() in the destructor routes any leftover items through dismiss before the FIFO goes.
    CountingFifo() : MultiInputFifo<Item*> (8, 4, false) {}
    ~CountingFifo() override { clear(); }
    // Counts the items that clear() drops. Clearing happens only on the consumer thread, so a
    // plain int suffices.
    void dismiss (Item*) override { ++dismissed; }
    int dismissed = 0; // consumer side only
};

// Items stay in these vectors for the whole test, so the pointers pushed into the FIFO remain
// valid. Each item holds its producer and its index.
std::vector<std::vector<Item>> makeItems()
{
    std::vector<std::vector<Item>> items (producers, std::vector<Item> (perProducer));
    for (int p = 0; p < producers; ++p)
        for (int i = 0; i < perProducer; ++i)
            items[static_cast<size_t> (p)][static_cast<size_t> (i)] = { p, i };
    return items;
}

TEST (StressFifo, ManyProducersOneConsumerKeepPerProducerOrder)
{
    auto items = makeItems();
    CountingFifo fifo;
    std::atomic<int> done { 0 };
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back ([&, p]
                              {
                                  for (auto& item : items[static_cast<size_t> (p)])
                                      while (! fifo.push (&item))
                                          std::this_thread::yield();
                                  ++done;
                              });

    std::vector<int> next (producers, 0);
    int popped = 0;
    bool inOrder = true;
    Item* item = nullptr;
    while (popped < producers * perProducer)
    {
        if (! fifo.pop (item))
        {
            std::this_thread::yield();
            continue;
        }
        // Order is checked per producer only. Items from different producers may interleave
        // freely.
        inOrder = inOrder && item->sequence == next[static_cast<size_t> (item->producer)];
        next[static_cast<size_t> (item->producer)] = item->sequence + 1;
        ++popped;
    }
    for (auto& t : threads)
        t.join();
    EXPECT_TRUE (inOrder);
    EXPECT_TRUE (fifo.isEmpty());
    EXPECT_EQ (fifo.dismissed, 0);
}

TEST (StressFifo, ClearingWhileProducersPushLosesAndDuplicatesNothing)
{
    auto items = makeItems();
    CountingFifo fifo;
    std::atomic<int> finishedProducers { 0 };
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back ([&, p]
                              {
                                  for (auto& item : items[static_cast<size_t> (p)])
                                      fifo.push (&item);
                                  ++finishedProducers;
                              });

    int popped = 0, rounds = 0;
    Item* item = nullptr;
    // Every 64th round clears the FIFO instead of popping. The loop ends only once all producers
    // are done and the FIFO is empty.
    while (finishedProducers < producers || ! fifo.isEmpty())
    {
        if (++rounds % 64 == 0)
            fifo.clear();
        else if (fifo.pop (item))
            ++popped;
    }
    for (auto& t : threads)
        t.join();
    while (fifo.pop (item))
        ++popped;
    // Each item must be either popped or dismissed exactly once. A loss or a duplicate would
    // change the sum.
    EXPECT_EQ (popped + fifo.dismissed, producers * perProducer);
}

namespace
{
struct Pooled : Recyclable
{
    // Counts the takers currently holding this element. Any value above one means two threads
    // share it.
    std::atomic<int> holders { 0 };
};
} // namespace

TEST (StressFifo, PoolHandsEachElementToOneTakerAtATime)
{
    Recycler<Pooled, MultiOutputFifo> pool (16, 8, true);
    // Elements go back through this queue so that a single draining thread returns them to the
    // pool.
    TaskQueue returns (64); // the takers hand elements back through one consumer
    struct GiveBack : TaskQueue::Task
    {
        explicit GiveBack (Recycler<Pooled, MultiOutputFifo>::RecyclableElement* e) : element (e) {}
        void perform() override
        {
            // The holder count drops before recycle(), so the next taker starts from 0.
            --element->holders;
            element->recycle();
        }
        Recycler<Pooled, MultiOutputFifo>::RecyclableElement* element;
    };

    std::atomic<int> exclusiveViolations { 0 }, finished { 0 };
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back ([&]
                              {
                                  // perProducer / 4 gives 1250 takes per thread, or 5000 in all.
                                  for (int i = 0; i < perProducer / 4; ++i)
                                  {
                                      auto* e = pool.get();
                                      // fetch_add returns the previous count. A non-zero value
                                      // means another taker still holds this element.
                                      if (e->holders.fetch_add (1) != 0)
                                          ++exclusiveViolations;
                                      returns.push (new GiveBack (e));
                                  }
                                  ++finished;
                              });
    while (finished < producers)
        returns.drain();
    for (auto& t : threads)
        t.join();
    returns.drain();
    EXPECT_EQ (exclusiveViolations.load(), 0);
    EXPECT_EQ (returns.getPendingCount(), 0);
}

TEST (StressTaskQueue, TasksFromManyThreadsArePerformedOnceWhileDraining)
{
    struct Count : TaskQueue::Task
    {
        Count (std::vector<int>& slots, int index) : counts (slots), slot (index) {}
        void perform() override { ++counts[static_cast<size_t> (slot)]; }
        std::vector<int>& counts;
        int slot;
    };

    // Only the draining thread increments the slots, so plain ints need no atomics.
    std::vector<int> counts (producers * perProducer, 0); // touched by the draining thread only
    TaskQueue queue (32);
    std::atomic<int> finished { 0 };
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back ([&, p]
                              {
                                  for (int i = 0; i < perProducer; ++i)
                                      queue.push (new Count (counts, p * perProducer + i));
                                  ++finished;
                              });
    while (finished < producers)
        queue.drain();
    for (auto& t : threads)
        t.join();
    queue.drain();

    EXPECT_EQ (queue.getPendingCount(), 0);
    // Every one of the 20000 slots must hold exactly 1: performed once, none skipped and none
    // repeated.
    EXPECT_EQ (std::count (counts.begin(), counts.end(), 1), static_cast<long> (counts.size()));
}

namespace
{
struct Tally : EventResponder
{
    // Registers itself with the dispatcher for event id 42.
    Tally (AbstractEventDispatcher& d, int id) : EventResponder (&d) { d.addResponder (this, id); }
    void handleEvent (const Event& e) override
    {
        ++count;
        sum += e.intValue();
    }
    long count = 0, sum = 0; // the draining thread only
};
} // namespace

// Four threads post 5000 events each into the audio factory. The main thread drains the audio
// queue, which forwards each event to the linked shared factory, and a UI thread drains the shared
// factory's queue at the same time. Each tally must count 20000. Every event carries 1, so the
// audio sum is 20000 too.
TEST (StressEvents, PostingFromManyThreadsReachesBothSidesOnce)
{
    EventDispatcher audioDispatcher, sharedDispatcher;
    EventFactory audioFactory (audioDispatcher), sharedFactory (sharedDispatcher);
    Tally audioTally (audioDispatcher, 42), sharedTally (sharedDispatcher, 42);
    {
        TaskQueue audio (64), ui (64);
        audio.addTaskFactoryRef (audioFactory);
        ui.addTaskFactoryRef (sharedFactory);
        LinkableTaskFactory::link (audioFactory, sharedFactory);
        // The factories are linked both ways, yet each side must see each event once, so forwarded
        // events do not bounce back.
        LinkableTaskFactory::link (sharedFactory, audioFactory);

        std::atomic<int> finished { 0 };
        std::atomic<bool> audioDone { false };
        std::vector<std::thread> threads;
        for (int p = 0; p < producers; ++p)
            threads.emplace_back ([&]
                                  {
                                      for (int i = 0; i < perProducer; ++i)
                                          audioFactory.post (IntEvent (42, 1));
                                      ++finished;
                                  });

        // The "audio" drain forwards every event into the shared factory,
        // whose queue a third thread drains at the same time.
        std::thread uiThread ([&]
                              {
                                  while (! audioDone)
                                      ui.drain();
                                  ui.drain();
                              });
        while (finished < producers)
            audio.drain();
        for (auto& t : threads)
            t.join();
        audio.drain();
        // audioDone is set only after the final audio drain, so the UI thread's last drain also
        // picks up the last forwarded events.
        audioDone = true;
        uiThread.join();

        // The factories are unlinked inside the block, while both queues still exist.
        sharedFactory.unlinkAll();
    }
    EXPECT_EQ (audioTally.count, producers * perProducer);
    EXPECT_EQ (audioTally.sum, producers * perProducer);
    EXPECT_EQ (sharedTally.count, producers * perProducer);
}
} // namespace
} // namespace lullspan::StressTest
