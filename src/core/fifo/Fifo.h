#pragma once

namespace lullspan
{
// Root of the FIFO family: a queue of values of T (a pointer type in every use).
template <typename T>
class Fifo
{
public:
    virtual ~Fifo() = default;

    // Producer side; false when the value was refused.
    virtual bool push (T value) = 0;
    // Consumer side; writes the oldest value, false when none is left.
    virtual bool pop (T& value) = 0;
    // Consumer side.
    virtual bool isEmpty() = 0;
};
} // namespace lullspan
