/*
 * Changes a complex node in place: copying recurses through each member's direct modifier, then
 * the node's own listeners hear of it with the default kind filled in.
 */
#include "core/state/modifiers/DirectComplexStateModifier.h"

#include "core/state/model/ComplexStateModel.h"

#include <algorithm>

namespace lullspan
{
void DirectComplexStateModifier::copyFrom (const StateModel& source, StateUpdateContext& context)
{
    context = node.withDefaultKind (context);

    if (const auto* other = dynamic_cast<const ComplexStateModel*> (&source))
    {
        // Members past the shorter list keep their values; a source of another class copies
        // nothing yet still notifies.
        const int common = std::min (node.getNumMembers(), other->getNumMembers());
        for (int i = 0; i < common; ++i)
            node.getMember (i)->getDirectModifier().copyFrom (*other->getMember (i), context);
    }

    node.notifyListeners (context);
}

void DirectComplexStateModifier::notify (StateUpdateContext& context)
{
    context = node.withDefaultKind (context);
    node.notifyListeners (context);
}

StateModel& DirectComplexStateModifier::getModel()
{
    return node;
}
} // namespace lullspan
