#pragma once

#include "core/state/model/StateUpdateContext.h"

namespace lullspan
{
class ModificationValueVariant;
class StateModelModifier;

// A dispatcher that can take a disposed reference over instead of copying
// it. The disposing side must hold no reference of its own once the value
// has been posted to the other domain: a copy released after the post could
// be the last one and free the object on the wrong thread.
class DisposalReceiver
{
public:
    virtual ~DisposalReceiver() = default;

    // As the value path, but the value's reference is moved along.
    virtual void receiveDisposal (StateUpdateContext context, StateModelModifier& modifier,
                                  ModificationValueVariant&& value) = 0;
};
} // namespace lullspan
