#pragma once

#include "core/fifo/ClearableFifo.h"
#include "core/fifo/RecursivePriorityMutex.h"

#include <mutex>

namespace lullspan
{
// A ClearableFifo for many producers and one consumer: pushes and the index
// step of a clear are serialised by a recursive, priority-inheriting mutex;
// the consumer side stays lock-free.
template <typename T>
class MultiInputFifo : public ClearableFifo<T>
{
public:
    using ClearableFifo<T>::ClearableFifo;

    bool push (T value) override
    {
        const std::lock_guard<RecursivePriorityMutex> lock (mutex);
        return ClearableFifo<T>::push (value);
    }

    RecursivePriorityMutex& getMutex() noexcept { return mutex; }

protected:
    void nextActiveIndex() override
    {
        const std::lock_guard<RecursivePriorityMutex> lock (mutex);
        this->stepActiveIndex();
    }

    RecursivePriorityMutex mutex;
};
} // namespace lullspan
