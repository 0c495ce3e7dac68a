#pragma once

#include <cstddef>

namespace lullspan::test
{
// Counts global operator new calls made by the current thread while a
// scope is alive. Used to show that real-time paths do not allocate.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    std::size_t count() const;

    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    std::size_t start;
    bool wasActive;
};
} // namespace lullspan::test
