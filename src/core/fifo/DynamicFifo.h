#pragma once

#include "core/fifo/Fifo.h"

#include <atomic>

namespace lullspan
{
// A single-producer, single-consumer FIFO over a ring of linked carriers.
// The ring is built at construction (reserve + 1 usable slots), grows by
// growStep carriers when a push finds it full and shrinks again, growStep at a
// time, on later pushes that find more than reserve + growStep slots.
// Carriers are inserted and deleted only in the free part of the ring, which
// the consumer never touches, so neither side takes a lock. A fixed-size ring
// never grows past its construction size and refuses pushes when full.
//
// The producer stores the value before publishing writeCarrier (release),
// the consumer reads it after loading writeCarrier (acquire), and the same
// pairing holds for readCarrier in the other direction.
template <typename T>
class DynamicFifo : public Fifo<T>
{
public:
    struct Carrier
    {
        virtual ~Carrier() = default;
        T value {};
        Carrier* next = nullptr;
    };

    DynamicFifo (int reserveSlots, int growStepSize, bool isFixedSize)
        : DynamicFifo (reserveSlots, growStepSize, isFixedSize, DeferRing {})
    {
        allocateRing (true);
    }

    ~DynamicFifo() override
    {
        Carrier* start = readCarrier.exchange (nullptr);
        writeCarrier.exchange (nullptr);
        if (start == nullptr)
            return;
        Carrier* c = start->next;
        while (c != nullptr && c != start)
        {
            Carrier* next = c->next;
            delete c;
            c = next;
        }
        delete start;
    }

    DynamicFifo (const DynamicFifo&) = delete;
    DynamicFifo& operator= (const DynamicFifo&) = delete;

    bool push (T value) override
    {
        Carrier* w = writeCarrier.load (std::memory_order_relaxed);
        Carrier* n = w->next;
        Carrier* r = readCarrier.load (std::memory_order_acquire);

        if (n == r)
        {
            if (! fixedSize || carrierCount < reserve)
                n = grow (w);
        }
        else
        {
            if (growStep > 0 && carrierCount > reserve + growStep)
                shrinkAfter (n, r);
            if (carrierCount < reserve)
                n = grow (w);
        }

        if (n == r)
            return false;

        storeValue (*w, value);
        writeCarrier.store (n, std::memory_order_release);
        return true;
    }

    bool pop (T& value) override
    {
        Carrier* c = front();
        if (c == nullptr)
            return false;
        value = *valuePointer (*c);
        advance (c);
        return true;
    }

    bool isEmpty() override { return front() == nullptr; }

    // Usable slots (the ring has one carrier more). Producer side.
    int getCarrierCount() const noexcept { return carrierCount; }
    int getReserve() const noexcept { return reserve; }
    int getGrowStep() const noexcept { return growStep; }
    bool isFixedSize() const noexcept { return fixedSize; }

protected:
    struct DeferRing
    {
    };

    // For subclasses that make their own carriers: they call allocateRing
    // (true) once their createCarrier can be dispatched to.
    DynamicFifo (int reserveSlots, int growStepSize, bool isFixedSize, DeferRing) noexcept
        : reserve (reserveSlots < 0 ? 0 : reserveSlots), growStep (growStepSize), fixedSize (isFixedSize)
    {
    }

    virtual void allocateRing (bool preFill)
    {
        Carrier* first = createCarrier();
        first->next = first;
        insertAfter (first);
        writeCarrier.store (first, std::memory_order_relaxed);
        readCarrier.store (first, std::memory_order_release);
        if (preFill)
            for (int i = 0; i < reserve; ++i)
                insertAfter (first);
    }

    virtual Carrier* createCarrier() { return new Carrier(); }
    virtual void storeValue (Carrier& carrier, T value) { carrier.value = value; }
    virtual T* valuePointer (Carrier& carrier) { return &carrier.value; }

    // The oldest carrier that holds a live value, or null. Consumer side.
    virtual Carrier* front()
    {
        Carrier* r = readCarrier.load (std::memory_order_relaxed);
        return r == writeCarrier.load (std::memory_order_acquire) ? nullptr : r;
    }

    virtual void advance (Carrier* carrier) { readCarrier.store (carrier->next, std::memory_order_release); }

    std::atomic<Carrier*> writeCarrier { nullptr };
    std::atomic<Carrier*> readCarrier { nullptr };
    int reserve;
    int growStep;
    int carrierCount = 0;
    bool fixedSize;

private:
    void insertAfter (Carrier* c)
    {
        Carrier* fresh = createCarrier();
        fresh->next = c->next;
        c->next = fresh;
        ++carrierCount;
    }

    // Inserts growStep carriers after w; answers w's new next.
    Carrier* grow (Carrier* w)
    {
        for (int i = 0; i < growStep; ++i)
            insertAfter (w);
        return w->next;
    }

    // Deletes up to growStep free carriers after n, never reaching r.
    void shrinkAfter (Carrier* n, Carrier* r)
    {
        for (int i = 0; i < growStep; ++i)
        {
            Carrier* d = n->next;
            if (d == r)
                break;
            n->next = d->next;
            delete d;
            --carrierCount;
        }
    }
};
} // namespace lullspan
