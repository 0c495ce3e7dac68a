#include "app/AllocationCount.h"

#include <cerrno>
#include <cstddef>
#include <new>

#include <dlfcn.h>
#include <malloc.h>
#include <stdlib.h>

// glibc's own entry points, which the definitions below pass on to.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void* __libc_valloc (std::size_t);
void* __libc_pvalloc (std::size_t);
void __libc_free (void*);

// A sanitizer runtime preloaded into the host (to check plug-ins built with
// it) brings an allocator of its own, which also serves the allocations it
// makes without passing through here (strdup, operator new). Its entry
// points, when the runtime is there, are bound at load time, so every
// allocation and free of the process meets the same allocator.
void* __interceptor_malloc (std::size_t) __attribute__ ((weak));
void* __interceptor_calloc (std::size_t, std::size_t) __attribute__ ((weak));
void* __interceptor_realloc (void*, std::size_t) __attribute__ ((weak));
void* __interceptor_memalign (std::size_t, std::size_t) __attribute__ ((weak));
void* __interceptor_valloc (std::size_t) __attribute__ ((weak));
void* __interceptor_pvalloc (std::size_t) __attribute__ ((weak));
void __interceptor_free (void*) __attribute__ ((weak));
}

namespace
{
// Thread-local data of the executable lives in its static TLS block, so
// reading it never allocates, not even in the allocator.
thread_local bool counting = false;
thread_local lullspan::host::AllocationTally counted;

void countAllocation()
{
    if (counting)
        ++counted.allocations;
}

void* alignedAllocation (std::size_t alignment, std::size_t size)
{
    return __interceptor_memalign != nullptr ? __interceptor_memalign (alignment, size)
                                             : __libc_memalign (alignment, size);
}

void countFree (void* p)
{
    if (counting && p != nullptr)
        ++counted.frees;
}
} // namespace

extern "C"
{
void* malloc (std::size_t size) noexcept
{
    countAllocation();
    return __interceptor_malloc != nullptr ? __interceptor_malloc (size) : __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    countAllocation();
    return __interceptor_calloc != nullptr ? __interceptor_calloc (count, size) : __libc_calloc (count, size);
}

void* realloc (void* p, std::size_t size) noexcept
{
    if (size != 0 || p == nullptr)
        countAllocation();
    if (p != nullptr)
        countFree (p);
    return __interceptor_realloc != nullptr ? __interceptor_realloc (p, size) : __libc_realloc (p, size);
}

void* reallocarray (void* p, std::size_t count, std::size_t size) noexcept
{
    if (size != 0 && count > static_cast<std::size_t> (-1) / size)
    {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc (p, count * size);
}

void free (void* p) noexcept
{
    countFree (p);
    if (__interceptor_free != nullptr)
        __interceptor_free (p);
    else
        __libc_free (p);
}

void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    countAllocation();
    return alignedAllocation (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    countAllocation();
    return alignedAllocation (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0)
        return EINVAL;
    countAllocation();
    void* p = alignedAllocation (alignment, size);
    if (p == nullptr)
        return ENOMEM;
    *result = p;
    return 0;
}

void* valloc (std::size_t size) noexcept
{
    countAllocation();
    return __interceptor_valloc != nullptr ? __interceptor_valloc (size) : __libc_valloc (size);
}

void* pvalloc (std::size_t size) noexcept
{
    countAllocation();
    return __interceptor_pvalloc != nullptr ? __interceptor_pvalloc (size) : __libc_pvalloc (size);
}
}

namespace lullspan::host
{
ScopedAllocationCount::ScopedAllocationCount() : start (counted), wasCounting (counting)
{
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount() { counting = wasCounting; }

AllocationTally ScopedAllocationCount::tally() const { return counted - start; }

const char* allocationCountingProblem()
{
    void* (*const ownMalloc) (std::size_t) noexcept = &malloc;
    if (dlsym (RTLD_DEFAULT, "malloc") != reinterpret_cast<void*> (ownMalloc))
        return "the process does not resolve malloc to the host's counting definition";

    // Through volatile pointers, so the compiler cannot drop the pair.
    void* (*volatile allocate) (std::size_t) = &::operator new;
    void (*volatile release) (void*) noexcept = &::operator delete;
    AllocationTally tally;
    {
        const ScopedAllocationCount count;
        release (allocate (64));
        tally = count.tally();
    }
    if (tally.allocations != 1 || tally.frees != 1)
        return "an allocation through the C++ library is not counted";
    return "";
}
} // namespace lullspan::host
