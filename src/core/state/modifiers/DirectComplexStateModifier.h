#pragma once

#include "core/state/modifiers/DirectModifierBase.h"

namespace lullspan
{
class ComplexStateModel;

// The direct modifier of a complex node: copies member by member, informing
// each member's listeners before the node's own.
class DirectComplexStateModifier final : public DirectModifierBase<>
{
public:
    explicit DirectComplexStateModifier (ComplexStateModel& owner) noexcept : node (owner) {}

    // Pairs the members by position up to the shorter list; the caller's
    // context gets the node's default kind.
    void copyFrom (const StateModel& source, StateUpdateContext& context) override;
    void notify (StateUpdateContext& context) override;
    void applyValue (const ModificationValueVariant&, StateUpdateContext&) override {}
    StateModel& getModel() override;

private:
    ComplexStateModel& node;
};
} // namespace lullspan
