/*
 * Puts the watch as listener on every node of a tree, descending into complex nodes' members, so
 * any change sets its flag.
 */
#include "core/state/model/StateChangeWatch.h"

#include "core/state/model/ComplexStateModel.h"

namespace lullspan
{
void StateChangeWatch::watch (StateModel& root)
{
    // Leaving all earlier nodes first stops an old tree from setting the flag.
    for (auto* broadcaster : getBroadcasters())
        broadcaster->removeListener (this);
    watched = &root;
    changed = true;
    listenTo (root);
}

void StateChangeWatch::listenTo (StateModel& node)
{
    node.addListener (this);
    if (auto* complex = dynamic_cast<ComplexStateModel*> (&node))
        for (int i = 0; i < complex->getNumMembers(); ++i)
            if (auto* member = complex->getMember (i))
                listenTo (*member);
}
} // namespace lullspan
