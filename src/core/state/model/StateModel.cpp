#include "core/state/model/StateModel.h"

#include "core/state/modifiers/StateModelModificationModifier.h"
#include "core/state/modifiers/StateModelModifier.h"

namespace lullspan
{
StateModel::~StateModel()
{
    releaseInstalledModifier();
    // The broadcaster base then detaches every listener and ends running
    // notifications.
}

StateModel::IndexRange StateModel::getIndexRange() const
{
    // The largest index has no room for an end after it.
    if (treeIndex == std::numeric_limits<int>::max())
        return { treeIndex, treeIndex };
    return { treeIndex, treeIndex + 1 };
}

StateModelModifier& StateModel::getModifier()
{
    return installed != nullptr ? *installed : getDirectModifier();
}

std::unique_ptr<StateModelModifier> StateModel::createModificationModifier (const ModifierBinding& binding)
{
    return std::make_unique<StateModelModificationModifier<StateModelModifier, StateModel>> (*this, binding);
}

bool StateModel::installModifier (std::unique_ptr<StateModelModifier> modifier)
{
    installed = std::move (modifier);
    return true;
}

void StateModel::notifyListeners (StateUpdateContext context)
{
    callListeners ([this, context] (StateModelListener& listener) { listener.stateChanged (context, *this); });
}

void StateModel::releaseInstalledModifier() noexcept
{
    installed.reset();
}
} // namespace lullspan
