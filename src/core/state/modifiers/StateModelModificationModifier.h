#pragma once

#include "core/state/model/StateModel.h"
#include "core/state/modifiers/ModifierBinding.h"
#include "core/state/modifiers/StateModelModification.h"
#include "core/state/modifiers/StateModelModificationReceiver.h"
#include "core/state/modifiers/StateModelModifier.h"

#include <memory>

namespace lullspan
{
// The modifier an environment installs on a node of a dispatched state copy.
// It changes nothing itself: it describes each change and hands it to the
// dispatcher, which applies it through the node's direct modifier and
// forwards it to the other copy. M is the modifier interface it implements,
// T the node class.
template <typename M, typename T>
class StateModelModificationModifier : public M
{
public:
    StateModelModificationModifier (T& modelNode, const ModifierBinding& binding)
        : boundNode (&modelNode),
          boundReceiver (binding.receiver),
          boundData (binding.data),
          recordsPrevious (binding.recordsPrevious),
          dirtying (binding.marksDirty)
    {
        jassert (boundReceiver != nullptr);
    }

    // A whole-node replacement travels as a record holding a copy of source.
    void copyFrom (const StateModel& source, StateUpdateContext& context) override
    {
        auto record = std::make_shared<FullStateModelModification> (boundNode->getNodeIndex(), source.clone());
        boundReceiver->receiveModification (boundNode->withDefaultKind (context), *this, std::move (record), snapshot());
    }

    void notify (StateUpdateContext& context) override
    {
        boundReceiver->receiveNotification (boundNode->withDefaultKind (context), *this);
    }

    // Records from the other copy keep the kind they arrived with.
    void applyModification (const std::shared_ptr<StateModelModification>& record,
                            StateUpdateContext& context) override
    {
        boundReceiver->receiveModification (context, *this, record, snapshot());
    }

    void applyValue (const ModificationValueVariant&, StateUpdateContext&) override {}

    std::shared_ptr<StateModelModification> createModification (const ModificationValueVariant&) override
    {
        return {};
    }

    std::shared_ptr<StateModelModification> createModification() override { return {}; }

    ZoneContext& getZoneContext() override { return boundReceiver->getZoneContext(); }

    StateModel& getModel() override { return *boundNode; }
    T& getNode() const noexcept { return *boundNode; }

    StateModelModifier::Data* getData() override { return boundData.get(); }
    std::shared_ptr<StateModelModifier::Data> getSharedData() override { return boundData; }

    bool marksDirty() const override { return dirtying; }
    bool keepsPreviousValues() const noexcept { return recordsPrevious; }

protected:
    StateModelModificationReceiver& getReceiver() const noexcept { return *boundReceiver; }

    // The record of the node as it is now, when previous values are kept.
    std::shared_ptr<StateModelModification> snapshot() const
    {
        if (! recordsPrevious)
            return {};
        return std::make_shared<FullStateModelModification> (boundNode->getNodeIndex(), boundNode->clone());
    }

private:
    T* boundNode;
    std::shared_ptr<StateModelModificationReceiver> boundReceiver;
    std::shared_ptr<StateModelModifier::Data> boundData;
    bool recordsPrevious;
    bool dirtying;
};
} // namespace lullspan
