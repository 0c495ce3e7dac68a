#pragma once

#include <pthread.h>

namespace lullspan
{
// A recursive POSIX mutex with the priority-inheritance protocol, so that a
// real-time thread waiting for it lends its priority to the holder. Falls
// back to a plain recursive mutex where priority inheritance is refused.
// Meets the standard Lockable requirements (usable with std::lock_guard).
class RecursivePriorityMutex
{
public:
    RecursivePriorityMutex() noexcept;
    ~RecursivePriorityMutex();

    void lock() noexcept;
    void unlock() noexcept;
    bool try_lock() noexcept;

    bool inheritsPriority() const noexcept { return priorityInheritance; }

    RecursivePriorityMutex (const RecursivePriorityMutex&) = delete;
    RecursivePriorityMutex& operator= (const RecursivePriorityMutex&) = delete;

private:
    pthread_mutex_t mutex;
    bool priorityInheritance = false;
};
} // namespace lullspan
