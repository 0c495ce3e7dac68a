#pragma once

#include "core/state/model/StateModel.h"
#include "core/state/modifiers/StateModelModifier.h"
#include "core/state/zones/LocalZone.h"

#include <memory>

namespace lullspan
{
// What every direct modifier shares: it makes no records, carries no
// dispatcher data, may make the state dirty, and lives in the zone of the
// node's current modifier (the local zone while the node has no other).
template <typename M = StateModelModifier>
class DirectModifierBase : public M
{
public:
    // Records are applied by calling their apply with this modifier, never
    // through this operation.
    void applyModification (const std::shared_ptr<StateModelModification>&, StateUpdateContext&) override {}

    std::shared_ptr<StateModelModification> createModification (const ModificationValueVariant&) override
    {
        return {};
    }

    std::shared_ptr<StateModelModification> createModification() override { return {}; }

    ZoneContext& getZoneContext() override
    {
        StateModelModifier& current = this->getModel().getModifier();
        if (&current != static_cast<StateModelModifier*> (this))
            return current.getZoneContext();
        return LocalZoneContext::get();
    }

    StateModelModifier::Data* getData() override { return nullptr; }
    std::shared_ptr<StateModelModifier::Data> getSharedData() override { return {}; }
    bool marksDirty() const override { return true; }
};
} // namespace lullspan
