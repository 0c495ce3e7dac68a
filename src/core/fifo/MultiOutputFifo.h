#pragma once

#include "core/fifo/ClearableFifo.h"
#include "core/fifo/RecursivePriorityMutex.h"

#include <mutex>

namespace lullspan
{
// A ClearableFifo for one producer and many consumers: pop and isEmpty are
// serialised by a recursive, priority-inheriting mutex; the producer side
// stays lock-free (one producing thread at a time).
template <typename T>
class MultiOutputFifo : public ClearableFifo<T>
{
public:
    using ClearableFifo<T>::ClearableFifo;

    bool pop (T& value) override
    {
        const std::lock_guard<RecursivePriorityMutex> lock (mutex);
        return ClearableFifo<T>::pop (value);
    }

    bool isEmpty() override
    {
        const std::lock_guard<RecursivePriorityMutex> lock (mutex);
        return ClearableFifo<T>::isEmpty();
    }

    RecursivePriorityMutex& getMutex() noexcept { return mutex; }

protected:
    RecursivePriorityMutex mutex;
};
} // namespace lullspan
