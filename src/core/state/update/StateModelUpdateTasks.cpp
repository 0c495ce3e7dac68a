/*
 * Carries out the state update tasks in the receiving copy's context. A task is skipped when its
 * generation differs from the context's, unless its context carries the across-generations flag.
 * Otherwise it looks up its node by index and hands a copy of its context to the node's modifier.
 * A root update moves the context to its generation and filter, and installs its root unless a
 * newer root is already queued. When a task is recycled, any reference it still holds goes to the
 * target's disposer, so the domain that owns the object frees it.
 */
#include "core/state/model/StateModel.h"
#include "core/state/modifiers/StateModelModification.h"
#include "core/state/modifiers/StateModelModifier.h"
#include "core/state/update/StateModelUpdateFactory.h"
#include "core/state/zones/Disposer.h"

namespace lullspan
{
namespace
{
    // Hands the last reference this task holds to the receiving copy's
    // disposer: on the audio side it travels back to the message thread.
    void releaseTo (StateModelUpdateFactoryContext* target, std::shared_ptr<void> reference)
    {
        // A reference that was never set or was already moved out has nothing to hand over.
        if (reference == nullptr)
            return;
        if (target != nullptr)
            target->getDisposer().dispose (reference);
        // Without a target (never stamped) the reference ends here.
    }
} // namespace

// A task that has no target context does nothing.
void StateModelUpdateFactory::UpdateTask::run()
{
    if (target != nullptr)
        runOn (*target);
}

// Stale means posted under another generation than the receiving context's, e.g. task generation 4
// against context generation 5. The across-generations flag, which every disposal context sets,
// keeps such a task live.
bool StateModelUpdateFactory::UpdateTask::isStaleFor (const Context& targetContext) const noexcept
{
    return generation != targetContext.getGeneration()
           && ! context.hasFlag (StateUpdateContext::acrossGenerationsFlag);
}

//==============================================================================
void StateModelUpdateFactory::StateModelInform::runOn (Context& targetContext)
{
    if (isStaleFor (targetContext))
        return;
    if (auto* node = targetContext.getNode (index))
    {
        // The modifier takes the context by reference, so it works on a copy and the task's own
        // context stays as posted.
        StateUpdateContext c = context;
        node->getModifier().notify (c);
    }
}

//==============================================================================
void StateModelUpdateFactory::StateModelModificationUpdate::runOn (Context& targetContext)
{
    // A stale or emptied modification is dropped without touching the node.
    if (isStaleFor (targetContext) || modification == nullptr)
        return;
    if (auto* node = targetContext.getNode (modification->getNodeIndex()))
    {
        StateUpdateContext c = context;
        node->getModifier().applyModification (modification, c);
    }
}

void StateModelUpdateFactory::StateModelModificationUpdate::aboutToRecycle()
{
    // The reference leaves the pooled task before the task is reused, so a later fill cannot drop
    // the old modification on this thread.
    releaseTo (target, std::move (modification));
    modification.reset();
}

//==============================================================================
void StateModelUpdateFactory::StateModelSimpleModificationUpdate::runOn (Context& targetContext)
{
    // A stale value is still applied when the context has a filter and that filter returns false
    // for (context generation, task generation, index); with no filter it is dropped.
    if (isStaleFor (targetContext))
    {
        const auto& filter = targetContext.getFilter();
        if (! filter || filter (targetContext.getGeneration(), generation, index))
            return;
    }
    if (auto* node = targetContext.getNode (index))
    {
        StateUpdateContext c = context;
        node->getModifier().applyValue (value, c);
    }
}

void StateModelUpdateFactory::StateModelSimpleModificationUpdate::aboutToRecycle()
{
    // Plain values stay until the element is filled again.
    if (value.index() == ModificationValueVariant::textAlternative)
    {
        // The characters are taken out of the variant; without a target they are released when the
        // local goes out of scope.
        auto text = value.takeText();
        if (target != nullptr)
            target->getDisposer().dispose (text);
        return;
    }
    // Only a shared reference needs disposing; every other alternative is a plain value.
    if (value.index() != ModificationValueVariant::sharedAlternative)
        return;
    std::shared_ptr<void> reference = value.getShared();
    // The variant is emptied before the hand-over, so the local holds this task's last reference.
    value.reset();
    releaseTo (target, std::move (reference));
}

//==============================================================================
const void* StateModelUpdateFactory::StateModelRootUpdate::typeId() noexcept
{
    // The address of this function-local array is distinct from any other object's, which makes it
    // usable as the type id that pipes match on.
    static const char name[] = "StateModelRootUpdate";
    return name;
}

void StateModelUpdateFactory::StateModelRootUpdate::runOn (Context& targetContext)
{
    // An older root than the context's generation is ignored; one with an equal generation is
    // applied again.
    if (generation < targetContext.getGeneration())
        return;
    // Generation and filter are adopted first, so later stale checks measure against this root
    // even when it is superseded.
    targetContext.setGeneration (generation);
    targetContext.setFilter (filter);
    // Example: generation 6 while root 7 is already queued moves the context to 6 but skips the
    // apply, leaving 7 to install.
    superseded = generation < targetContext.getNewestQueuedRoot();
    if (! superseded && apply != nullptr && root != nullptr)
        apply (context, *root, targetContext.getRoot());
}

void StateModelUpdateFactory::StateModelRootUpdate::aboutToRecycle()
{
    if (superseded)
        return; // the reference waits in the pool for the next post to drop it
    // Only a root that was not superseded gives its reference to the target's disposer here.
    releaseTo (target, std::move (root));
    root.reset();
}
} // namespace lullspan
