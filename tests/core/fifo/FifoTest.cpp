/*
 * Tests the FIFO building blocks. DynamicFifo is a ring with a reserve that either stays fixed or
 * grows and shrinks by a step. MultiInputFifo dismisses values still pending when cleared or
 * destroyed. RecursivePriorityMutex can be locked again by its owner. Recycler pools elements over
 * a MultiOutputFifo. AllocationCounter checks that the hot paths use no heap.
 */
#include "core/fifo/DynamicFifo.h"
#include "core/fifo/MultiInputFifo.h"
#include "core/fifo/MultiOutputFifo.h"
#include "core/fifo/Recycler.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullspan::FifoTest
{
namespace
{
// Records what the FIFO dismisses.
struct DismissLog : MultiInputFifo<int*>
{
    DismissLog (int reserveSlots, int step, std::vector<int*>& sink)
        : MultiInputFifo<int*> (reserveSlots, step, false), dismissed (sink)
    {
    }
    // clear runs here because a virtual call from the base destructor would not reach this dismiss
    // override.
    ~DismissLog() override { clear(); }
    void dismiss (int* v) override { dismissed.push_back (v); }
    std::vector<int*>& dismissed;
};

struct Element : Recyclable
{
    // alive counts live Elements, so a test can see how many the pool created and deleted.
    static inline int alive = 0;
    Element() { ++alive; }
    ~Element() override { --alive; }
    void recycle() override {}
    int payload = 0;
};

using ElementPool = Recycler<Element, MultiOutputFifo>;

TEST (DynamicFifo, NewRingTakesReservePlusOneWithoutAllocating)
{
    int values[20] {};
    for (const bool fixed : { true, false })
    {
        SCOPED_TRACE (fixed ? "fixed" : "growing");
        DynamicFifo<int*> fifo (4, 3, fixed);
        // A reserve of 4 gives 5 carriers, so five pushes need no allocation.
        EXPECT_EQ (fifo.getCarrierCount(), 5);
        {
            test::AllocationCounter counter;
            for (int i = 0; i < 5; ++i)
                EXPECT_TRUE (fifo.push (&values[i]));
            EXPECT_EQ (counter.count(), 0u);
        }
        // The sixth push fails on a fixed ring. A growing ring adds the step of 3 and ends with 8
        // carriers.
        EXPECT_EQ (fifo.push (&values[5]), ! fixed);
        EXPECT_EQ (fifo.getCarrierCount(), fixed ? 5 : 8);

        int* out = nullptr;
        for (int i = 0; i < (fixed ? 5 : 6); ++i)
        {
            ASSERT_TRUE (fifo.pop (out));
            EXPECT_EQ (out, &values[i]);
        }
        EXPECT_FALSE (fifo.pop (out));
        EXPECT_TRUE (fifo.isEmpty());
    }
}

TEST (DynamicFifo, KeepsOrderAcrossGrowthAndShrinksByStepsAfterDraining)
{
    int values[64] {};
    // Reserve 2, step 4: 64 pushes force repeated growth, and order must survive each growth.
    DynamicFifo<int*> fifo (2, 4, false);
    for (auto& v : values)
        ASSERT_TRUE (fifo.push (&v));
    EXPECT_GE (fifo.getCarrierCount(), 64);

    int* out = nullptr;
    for (auto& v : values)
    {
        ASSERT_TRUE (fifo.pop (out));
        ASSERT_EQ (out, &v);
    }

    // Each push frees at most growStep carriers until reserve + growStep remain.
    int previous = fifo.getCarrierCount();
    for (int i = 0; i < 40; ++i)
    {
        fifo.push (&values[0]);
        fifo.pop (out);
        const int now = fifo.getCarrierCount();
        EXPECT_GE (now, previous - 4);
        EXPECT_GT (now, 2);
        previous = now;
    }
    // After shrinking, at most reserve plus one step (2 + 4) carriers remain.
    EXPECT_LE (previous, 2 + 4);
}

TEST (ClearableFifo, ClearDismissesPendingValuesOnceAndLaterPushesPass)
{
    int values[6] {};
    std::vector<int*> dismissed;
    DismissLog fifo (2, 2, dismissed);
    for (int i = 0; i < 4; ++i)
        fifo.push (&values[i]);
    // Each of the four pending values is dismissed exactly once. The FIFO is then empty, but
    // further pushes still work.
    fifo.clear();
    EXPECT_EQ (dismissed, (std::vector<int*> { &values[0], &values[1], &values[2], &values[3] }));

    int* out = nullptr;
    EXPECT_FALSE (fifo.pop (out));
    fifo.push (&values[4]);
    ASSERT_TRUE (fifo.pop (out));
    EXPECT_EQ (out, &values[4]);
    EXPECT_EQ (dismissed.size(), 4u);
}

TEST (ClearableFifo, DestructionDismissesOnlyWhatIsPending)
{
    int values[3] {};
    std::vector<int*> dismissed;
    {
        DismissLog fifo (1, 8, dismissed);
        for (auto& v : values)
            fifo.push (&v);
        int* out = nullptr;
        // The popped value is no longer pending, so destruction dismisses only the other two.
        fifo.pop (out);
    }
    EXPECT_EQ (dismissed, (std::vector<int*> { &values[1], &values[2] }));
}

TEST (RecursivePriorityMutex, IsRecursive)
{
    RecursivePriorityMutex m;
    m.lock();
    EXPECT_TRUE (m.try_lock());
    m.unlock();
    m.unlock();
    EXPECT_TRUE (m.try_lock());
    m.unlock();
}

TEST (Recycler, HandsOutPooledElementsAllocatesOnlyWhenEmptyAndNeverFreesAReturn)
{
    Element::alive = 0;
    {
        // 3 elements are made up front. Each get on an empty pool allocates a new one and records
        // the pool in the element.
        ElementPool pool (3, 2, true);
        EXPECT_EQ (Element::alive, 3);

        std::vector<ElementPool::RecyclableElement*> taken;
        taken.reserve (8);
        {
            test::AllocationCounter counter;
            for (int i = 0; i < 3; ++i)
                taken.push_back (pool.get());
            EXPECT_EQ (counter.count(), 0u);
        }
        for (auto* e : taken)
            EXPECT_EQ (e->pool, &pool);

        taken.push_back (pool.get()); // empty pool: a new one
        taken.push_back (pool.get());
        EXPECT_EQ (Element::alive, 5);

        // The fixed ring has 4 slots: the fifth returned element waits
        // beside it, freed neither there nor when it is handed out again.
        {
            test::AllocationCounter counter;
            for (auto* e : taken)
                e->recycle();
            EXPECT_EQ (counter.frees(), 0u);
            EXPECT_EQ (counter.count(), 0u);
        }
        EXPECT_EQ (Element::alive, 5);
        taken.clear();
        {
            test::AllocationCounter counter;
            for (int i = 0; i < 5; ++i)
                taken.push_back (pool.get());
            EXPECT_EQ (counter.count(), 0u);
        }
        EXPECT_EQ (Element::alive, 5);
        for (auto* e : taken)
            e->recycle();

        // A second recycle is ignored.
        auto* e = pool.get();
        e->recycle();
        e->recycle();
        EXPECT_EQ (Element::alive, 5);
        // recycle clears the pool pointer, so the second call has no pool to return to and is
        // ignored.
        EXPECT_EQ (e->pool, nullptr);
    }
    // The pool deletes what it holds, the overflow included.
    EXPECT_EQ (Element::alive, 0);
}
} // namespace
} // namespace lullspan::FifoTest
