#pragma once

#include "core/fifo/DynamicFifo.h"

#include <atomic>
#include <cstdint>

namespace lullspan
{
// A DynamicFifo whose stored values carry the active index current when they
// were pushed. Clearing steps the index in one atomic operation, which makes
// every older value stale: the consumer dismisses stale values instead of
// delivering them.
template <typename T>
class ClearableFifo : public DynamicFifo<T>
{
    using Base = DynamicFifo<T>;

public:
    using Carrier = typename Base::Carrier;

    struct ActiveIndexCarrier : Carrier
    {
        std::int32_t activeIndex = 0;
    };

    ClearableFifo (int reserveSlots, int growStepSize, bool isFixedSize)
        : Base (reserveSlots, growStepSize, isFixedSize, typename Base::DeferRing {})
    {
        this->allocateRing (true);
    }

    ~ClearableFifo() override
    {
        // Anything still stored is skipped through this class's empty dismiss;
        // subclasses that own their values clear in their own destructor.
        stepActiveIndex();
        front();
    }

    // Consumer side: dismisses every value stored so far.
    virtual void clear()
    {
        nextActiveIndex();
        front();
    }

    std::int32_t getActiveIndex() const noexcept { return activeIndex.load (std::memory_order_acquire); }

protected:
    // What becomes of a value that is cleared away; nothing here.
    virtual void dismiss (T) {}

    virtual void nextActiveIndex() { stepActiveIndex(); }

    void stepActiveIndex() noexcept { activeIndex.fetch_add (1, std::memory_order_acq_rel); }

    Carrier* createCarrier() override { return new ActiveIndexCarrier(); }

    void storeValue (Carrier& carrier, T value) override
    {
        carrier.value = value;
        static_cast<ActiveIndexCarrier&> (carrier).activeIndex = activeIndex.load (std::memory_order_acquire);
    }

    Carrier* front() override
    {
        for (;;)
        {
            Carrier* r = this->readCarrier.load (std::memory_order_relaxed);
            if (r == this->writeCarrier.load (std::memory_order_acquire))
                return nullptr;
            if (static_cast<ActiveIndexCarrier*> (r)->activeIndex == activeIndex.load (std::memory_order_acquire))
                return r;
            dismiss (r->value);
            this->advance (r);
        }
    }

    std::atomic<std::int32_t> activeIndex { 0 };
};
} // namespace lullspan
