#pragma once

#include "core/state/model/StateUpdateContext.h"
#include "core/state/modifiers/ModificationValueVariant.h"

#include <memory>
#include <vector>

namespace lullspan
{
class StateModelUpdateFactory;

// Plain values (int or float) travelling into one copy, at most one queued
// task per node: a value posted while the node's task still waits in the
// queue replaces the waiting value, and the task applies the newest value
// when it is performed. However dense the changes, the receiving queue holds
// no more of these tasks than the copy has nodes, and posting allocates
// nothing and waits for nothing.
//
// One thread at a time posts (the sending domain's draining thread); the
// receiving domain's thread performs. A value is handed over through a
// sequence counter: the poster never waits; the performer reads again in the
// rare case that a post ran while it read.
class LatestValueForwards
{
public:
    // One slot per node of the receiving copy (indices 0 to nodeCount - 1).
    explicit LatestValueForwards (int nodeCount);
    ~LatestValueForwards();

    LatestValueForwards (const LatestValueForwards&) = delete;
    LatestValueForwards& operator= (const LatestValueForwards&) = delete;

    // Posts the value for the node into the receiver (queuing the node's task
    // only when none waits); own is the sending factory (origin and
    // generation). False, with nothing posted, for an index outside the
    // slots, a value that is not a plain one or a receiver without a queue.
    bool post (StateModelUpdateFactory& receiver, StateUpdateContext context, const ModificationValueVariant& value,
               int index, int generation, StateModelUpdateFactory* own);

    int getSlotCount() const noexcept { return (int) slots.size(); }

    // Whether the node's task waits in the receiving queue.
    bool isQueued (int index) const noexcept;

private:
    struct Slot;
    class ForwardTask;

    std::vector<std::unique_ptr<Slot>> slots;
};
} // namespace lullspan
