#pragma once

namespace lullspan
{
// An element of a pool: recycling returns it to its pool (or deletes it when
// the pool is full). Recycling an element that is not handed out does nothing.
class Recyclable
{
public:
    virtual ~Recyclable() = default;

    // Called on an element just before it goes back to its pool.
    virtual void aboutToRecycle() {}

    virtual void recycle() = 0;
};
} // namespace lullspan
