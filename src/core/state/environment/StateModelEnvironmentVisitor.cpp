/*
 * Walks a tree for one environment, keeping a stack of parents so the context can name each node's
 * parent while the node is visited.
 */
#include "core/state/environment/StateModelEnvironmentVisitor.h"

namespace lullspan
{
StateModelEnvironmentVisitor::StateModelEnvironmentVisitor (StateModelEnvironment& environmentToUse, int walkMode)
    : environment (environmentToUse), mode (walkMode)
{
    parents.reserve (8);
    // The null bottom entry makes getParent return null for the root, and leave never pops it.
    parents.push_back (nullptr);
}

bool StateModelEnvironmentVisitor::enter (StateModel& node, const juce::String& memberName,
                                          const VariableDescriptor* member)
{
    // Set before the visit so getMemberDescriptor answers for this node; the node is pushed only
    // afterwards, so the top stays its parent.
    memberDescriptor = member;
    environment.visit (node, memberName, *this);
    parents.push_back (&node);
    return true;
}

void StateModelEnvironmentVisitor::leave (StateModel&, const juce::String&, const VariableDescriptor*)
{
    // The bottom entry (no parent) always stays.
    if (parents.size() > 1)
        parents.pop_back();
}
} // namespace lullspan
