/*
 * Wraps a pthread mutex so that std::lock_guard can hold it. The constructor first asks for a
 * recursive mutex with priority inheritance, then for a plain recursive one, and records whether
 * the first attempt worked. lock, unlock and try_lock pass straight through to pthread.
 */
#include "core/fifo/RecursivePriorityMutex.h"

namespace lullspan
{
namespace
{
bool initMutex (pthread_mutex_t& mutex, bool withPriorityInheritance) noexcept
{
    pthread_mutexattr_t attr;
    if (pthread_mutexattr_init (&attr) != 0)
        return false;

    bool ok = pthread_mutexattr_settype (&attr, PTHREAD_MUTEX_RECURSIVE) == 0;
    if (ok && withPriorityInheritance)
        ok = pthread_mutexattr_setprotocol (&attr, PTHREAD_PRIO_INHERIT) == 0;
    if (ok)
        ok = pthread_mutex_init (&mutex, &attr) == 0;

    // Destroying the attributes does not affect a mutex already made from them, so every path ends
    // here.
    pthread_mutexattr_destroy (&attr);
    return ok;
}
} // namespace

RecursivePriorityMutex::RecursivePriorityMutex() noexcept
{
    // Only this first attempt sets the flag that inheritsPriority reports.
    priorityInheritance = initMutex (mutex, true);
    // Recursive mutexes are always available; only the protocol may be refused.
    if (! priorityInheritance && ! initMutex (mutex, false))
        pthread_mutex_init (&mutex, nullptr);
}

RecursivePriorityMutex::~RecursivePriorityMutex()
{
    pthread_mutex_destroy (&mutex);
}

void RecursivePriorityMutex::lock() noexcept
{
    pthread_mutex_lock (&mutex);
}

void RecursivePriorityMutex::unlock() noexcept
{
    pthread_mutex_unlock (&mutex);
}

bool RecursivePriorityMutex::try_lock() noexcept
{
    return pthread_mutex_trylock (&mutex) == 0;
}
} // namespace lullspan
