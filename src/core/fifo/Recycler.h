#pragma once

#include "core/fifo/MultiOutputFifo.h"
#include "core/fifo/Recyclable.h"

#include <atomic>
#include <functional>
#include <type_traits>
#include <utility>

namespace lullspan
{
// A pool of pre-made elements of T (which derives from Recyclable). Any
// thread may take elements (under the pool FIFO's mutex); one thread at a time
// returns them, lock-free. An empty pool allocates a new element on the
// taking thread. A returned element never is freed: elements beyond the
// FIFO's room wait in a lock-free overflow list, taken first by the next
// takers, as the returning thread is often the audio thread. Elements must all
// be back (or never returned) before the pool is destroyed.
template <typename T, template <typename> class PoolFifo = MultiOutputFifo>
class Recycler
{
public:
    static_assert (std::is_base_of_v<Recyclable, T>, "pooled elements are Recyclable");

    class RecyclableElement : public T
    {
    public:
        using T::T;

        void recycle() override
        {
            if (auto* p = std::exchange (pool, nullptr))
            {
                this->aboutToRecycle();
                p->giveBack (this);
            }
        }

        // The pool while the element is handed out, null while it lies in the pool.
        Recycler* pool = nullptr;
        // The next element of the overflow list while it lies there.
        RecyclableElement* nextSurplus = nullptr;
    };

    using Creator = std::function<RecyclableElement*()>;

    Recycler (int reserve, int growStep, bool fixedSize, Creator create = {})
        : creator (create ? std::move (create) : Creator ([] { return new RecyclableElement(); })),
          fifo (reserve, growStep, fixedSize)
    {
        for (int i = 0; i < reserve; ++i)
            giveBack (creator());
    }

    ~Recycler()
    {
        RecyclableElement* e = nullptr;
        while (fifo.pop (e))
            delete e;
        for (e = surplus.exchange (nullptr); e != nullptr;)
            delete std::exchange (e, e->nextSurplus);
    }

    Recycler (const Recycler&) = delete;
    Recycler& operator= (const Recycler&) = delete;

    // An element from the pool, or a new one when the pool is empty; the
    // caller fills it.
    RecyclableElement* get()
    {
        RecyclableElement* e = takeSurplus();
        if (e == nullptr && (! fifo.pop (e) || e == nullptr))
            e = creator();
        e->pool = this;
        return e;
    }

    PoolFifo<RecyclableElement*>& getFifo() noexcept { return fifo; }

private:
    void giveBack (RecyclableElement* e)
    {
        if (! fifo.push (e))
            pushSurplus (e);
    }

    void pushSurplus (RecyclableElement* e) noexcept
    {
        e->nextSurplus = surplus.load (std::memory_order_relaxed);
        while (! surplus.compare_exchange_weak (e->nextSurplus, e, std::memory_order_release,
                                                std::memory_order_relaxed))
        {
        }
    }

    // Takes the whole list (so no element can be taken twice) and puts all
    // but the first back.
    RecyclableElement* takeSurplus() noexcept
    {
        if (surplus.load (std::memory_order_relaxed) == nullptr)
            return nullptr;
        RecyclableElement* first = surplus.exchange (nullptr, std::memory_order_acquire);
        if (first == nullptr)
            return nullptr;
        for (auto* rest = first->nextSurplus; rest != nullptr;)
            pushSurplus (std::exchange (rest, rest->nextSurplus));
        first->nextSurplus = nullptr;
        return first;
    }

    Creator creator;
    PoolFifo<RecyclableElement*> fifo;
    std::atomic<RecyclableElement*> surplus { nullptr };
};
} // namespace lullspan
