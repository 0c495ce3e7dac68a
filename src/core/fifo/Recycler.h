#pragma once

#include "core/fifo/MultiOutputFifo.h"
#include "core/fifo/Recyclable.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace lullspan
{
// A pool of pre-made elements of T (which derives from Recyclable). Any
// thread may take elements (under the pool FIFO's mutex); one thread at a time
// returns them, lock-free. An empty pool allocates a new element, a full one
// deletes returned surplus. Elements must all be back (or never returned)
// before the pool is destroyed.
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
    }

    Recycler (const Recycler&) = delete;
    Recycler& operator= (const Recycler&) = delete;

    // An element from the pool, or a new one when the pool is empty; the
    // caller fills it.
    RecyclableElement* get()
    {
        RecyclableElement* e = nullptr;
        if (! fifo.pop (e) || e == nullptr)
            e = creator();
        e->pool = this;
        return e;
    }

    PoolFifo<RecyclableElement*>& getFifo() noexcept { return fifo; }

private:
    void giveBack (RecyclableElement* e)
    {
        if (! fifo.push (e))
            delete e;
    }

    Creator creator;
    PoolFifo<RecyclableElement*> fifo;
};
} // namespace lullspan
