#pragma once

#include "core/state/model/StateUpdateContext.h"

#include <memory>

namespace lullspan
{
class ModificationValueVariant;
class StateModel;
class StateModelModification;
class ZoneContext;

// The object through which every change of a state node goes. A direct
// modifier changes the node at once and informs its listeners; a modification
// modifier describes the change and hands it to a dispatcher.
//
// Operations taking a context take it by reference; a context of unset kind
// gets the node's default kind before it is used or passed on.
class StateModelModifier
{
public:
    // Per-subtree data that a dispatcher attaches to the modifiers of a
    // subtree; always held through shared pointers.
    class Data
    {
    public:
        virtual ~Data() = default;
    };

    virtual ~StateModelModifier() = default;

    // Makes the node equal to source (a node of the same class).
    virtual void copyFrom (const StateModel& source, StateUpdateContext& context) = 0;

    // Informs the node's listeners without changing anything.
    virtual void notify (StateUpdateContext& context) = 0;

    // Applies a change record.
    virtual void applyModification (const std::shared_ptr<StateModelModification>& record,
                                    StateUpdateContext& context) = 0;

    // Sets the value carried by the variant.
    virtual void applyValue (const ModificationValueVariant& value, StateUpdateContext& context) = 0;

    // A record that sets the node to the variant's value; empty where this
    // modifier makes no records.
    virtual std::shared_ptr<StateModelModification> createModification (const ModificationValueVariant& value) = 0;

    // A record of the node's current value; empty where this modifier makes
    // no records.
    virtual std::shared_ptr<StateModelModification> createModification() = 0;

    // The zone the node lives in.
    virtual ZoneContext& getZoneContext() = 0;

    virtual StateModel& getModel() = 0;

    virtual Data* getData() = 0;
    virtual std::shared_ptr<Data> getSharedData() = 0;

    // Whether changes made through this modifier may make the state dirty.
    virtual bool marksDirty() const = 0;
};
} // namespace lullspan
