#pragma once

#include <cstddef>

namespace lullspan::test
{
// Counts global operator new calls, and operator delete calls that free
// something, made by the current thread while a scope is alive. Used to show
// that real-time paths neither allocate nor free.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    std::size_t count() const;
    std::size_t frees() const;

    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    std::size_t start;
    std::size_t freeStart;
    bool wasActive;
};
} // namespace lullspan::test
