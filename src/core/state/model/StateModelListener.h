#pragma once

#include "core/state/model/StateUpdateContext.h"

namespace lullspan
{
class StateModel;

// An observer of state nodes: told of every change with the change's context.
class StateModelListener
{
public:
    virtual ~StateModelListener() = default;

    virtual void stateChanged (StateUpdateContext context, StateModel& node) = 0;
};

// What a creator of a listener gets to own: destroying it detaches the
// listener from everything it listens to.
class StateListener
{
public:
    virtual ~StateListener() = default;
};
} // namespace lullspan
