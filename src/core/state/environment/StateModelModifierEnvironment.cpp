/*
 * Installs, during attach walks only, the modifier a subclass builds for each node, along with the
 * environment's kind.
 */
#include "core/state/environment/StateModelModifierEnvironment.h"

#include "core/state/model/StateModel.h"
#include "core/state/modifiers/StateModelModifier.h"

namespace lullspan
{
StateModelModifierEnvironment::StateModelModifierEnvironment (std::uint8_t zoneKind, std::set<int> nodeIndices)
    : kind (zoneKind), indices (std::move (nodeIndices))
{
}

void StateModelModifierEnvironment::visit (StateModel& node, const juce::String& memberName, Context& context)
{
    if (context.getMode() != attachMode)
        return;

    auto modifier = createModifier (node, memberName, context);
    // The kind is set on the node before the new modifier is installed, and the node then owns the
    // modifier.
    node.setDefaultKind (kind);
    node.installModifier (std::move (modifier));
}

bool StateModelModifierEnvironment::isInIndexSet (const StateModel& node) const
{
    // Matches by node index, so the numbering environment must already have visited the node.
    return indices.count (node.getNodeIndex()) > 0;
}
} // namespace lullspan
