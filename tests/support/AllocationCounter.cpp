/*
 * Replaces the global operator new and delete forms with malloc- and free-based ones that bump
 * thread-local counters while this thread's counting flag is set. AllocationCounter records both
 * counters at construction, sets the flag, and reports the differences since then. Each thread has
 * its own counters and flag, so other threads' allocations never show up in a count.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local std::size_t allocations = 0;
thread_local std::size_t deallocations = 0;
thread_local bool counting = false;

void release(void* p) noexcept
{
    // Deleting null frees nothing, so it is not counted as a free.
    if (counting && p != nullptr)
        ++deallocations;
    std::free(p);
}

void* allocate(std::size_t size)
{
    if (counting)
        ++allocations;
    // A zero-byte request still gets a distinct non-null block, as operator new must return.
    if (size == 0)
        size = 1;
    if (void* p = std::malloc(size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align)
{
    if (counting)
        ++allocations;
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up.
    // At 64, 10 bytes become 64, 70 become 128, and 0 is taken as 1 and so also becomes 64.
    const auto rounded = ((size == 0 ? 1 : size) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow forms turn the bad_alloc thrown by allocate into a null result.
    try { return allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
// The sized forms: libraries built with sized deallocation (g++'s default)
// call them even where this compiler passes no size, and so where <new> does
// not declare them; left to the runtime's, they would free what this file's
// operator new allocated.
#if ! defined(__cpp_sized_deallocation)
void operator delete(void* p, std::size_t) noexcept;
void operator delete[](void* p, std::size_t) noexcept;
void operator delete(void* p, std::size_t, std::align_val_t) noexcept;
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept;
#endif
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }

namespace lullspan::test
{
// The previous flag is kept so nested counters work: an inner counter's destructor leaves counting
// on for the outer one.
AllocationCounter::AllocationCounter() : start(allocations), freeStart(deallocations), wasActive(counting)
{
    counting = true;
}
AllocationCounter::~AllocationCounter() { counting = wasActive; }
std::size_t AllocationCounter::count() const { return allocations - start; }
std::size_t AllocationCounter::frees() const { return deallocations - freeStart; }
} // namespace lullspan::test
