#pragma once

namespace lullspan
{
// Told by a mouse state handler each time the mouse state it computes for
// its element changes.
class MouseStateListener
{
public:
    virtual ~MouseStateListener() = default;

    virtual void mouseStateChanged() = 0;
};
} // namespace lullspan
