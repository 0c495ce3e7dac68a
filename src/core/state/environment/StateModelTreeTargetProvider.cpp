/*
 * Numbers nodes in walk order as they attach and maps change records back to nodes by that number.
 * resolveTarget turns a record's index into that node's direct modifier. makeContext builds an
 * update context carrying the target node's default kind.
 */
#include "core/state/environment/StateModelTreeTargetProvider.h"

#include "core/state/model/StateModel.h"
#include "core/state/modifiers/StateModelModification.h"
#include "core/state/modifiers/StateModelModifier.h"

namespace lullspan
{
StateModelTreeTargetProvider::StateModelTreeTargetProvider (juce::String environmentName, juce::String separatorText)
    : separator (std::move (separatorText)), name (std::move (environmentName))
{
}

StateModelModifier* StateModelTreeTargetProvider::resolveTarget (const StateModelModification& record)
{
    auto* node = getNode (record.getNodeIndex());
    return node != nullptr ? &node->getDirectModifier() : nullptr;
}

StateUpdateContext StateModelTreeTargetProvider::makeContext (StateModelModifier& modifier)
{
    return StateUpdateContext (modifier.getModel().getDefaultKind());
}

void StateModelTreeTargetProvider::visit (StateModel& node, const juce::String&, Context& context)
{
    if (context.getMode() != attachMode)
        return;
    // The index is the list size before the push, so the root gets 0 and, for example, the fourth
    // node gets 3. Attaching another tree to the same provider continues the count.
    node.setNodeIndex (static_cast<int> (nodes.size()));
    nodes.push_back (&node);
}

StateModel* StateModelTreeTargetProvider::getNode (int index) const noexcept
{
    // A negative or past-the-end index, such as one from a record of a larger tree, gives null
    // instead of an out-of-range read.
    if (index < 0 || index >= static_cast<int> (nodes.size()))
        return nullptr;
    return nodes[static_cast<std::size_t> (index)];
}
} // namespace lullspan
