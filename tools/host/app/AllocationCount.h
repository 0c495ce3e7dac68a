#pragma once

#include <cstdint>

namespace lullspan::host
{
struct AllocationTally
{
    std::uint64_t allocations = 0; // malloc, calloc, realloc and the aligned kinds
    std::uint64_t frees = 0;       // free of a non-null pointer, realloc that moves or frees

    AllocationTally operator- (const AllocationTally& earlier) const
    {
        return { allocations - earlier.allocations, frees - earlier.frees };
    }
};

// Counts the heap allocations and frees made by the calling thread while an
// instance is alive. The host defines the C allocation functions itself and
// passes them on to the C library, so a plug-in loaded into this process is
// counted too: its calls, and those of the C++ library on its behalf, bind to
// the host's definitions.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    AllocationTally tally() const;

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;

private:
    AllocationTally start;
    bool wasCounting;
};

// Whether the counting is in effect: the process resolves malloc to the
// host's own definition, and an allocation through the C++ library made on
// this thread is counted. Empty when it works, otherwise what is wrong.
const char* allocationCountingProblem();
} // namespace lullspan::host
