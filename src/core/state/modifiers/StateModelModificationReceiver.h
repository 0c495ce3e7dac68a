#pragma once

#include "core/state/model/StateUpdateContext.h"

#include <memory>

namespace lullspan
{
class ModificationValueVariant;
class StateModelModification;
class StateModelModifier;
class ZoneContext;

// A dispatcher: receives the changes that modification modifiers describe,
// applies them to its own state copy and forwards them to the other one.
class StateModelModificationReceiver
{
public:
    virtual ~StateModelModificationReceiver() = default;

    // A change as a record, with the record of the value it replaces when the
    // modifier keeps previous values (else empty).
    virtual void receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                                      std::shared_ptr<StateModelModification> record,
                                      std::shared_ptr<StateModelModification> previous) = 0;

    // A change as a value.
    virtual void receiveValue (StateUpdateContext context, StateModelModifier& modifier,
                               const ModificationValueVariant& value) = 0;

    // A notification without a change.
    virtual void receiveNotification (StateUpdateContext context, StateModelModifier& modifier) = 0;

    virtual ZoneContext& getZoneContext() = 0;
};
} // namespace lullspan
