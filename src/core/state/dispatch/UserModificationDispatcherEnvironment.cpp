/*
 * Builds the modification modifier each node gets when a tree attaches to the user dispatcher's
 * domain. For each node, createModifier decides three things: whether the node starts its own
 * dispatcher data or shares its parent's, whether previous values are recorded, and whether
 * changes mark the state dirty. A node starts its own data when it is in the index set or is a
 * logging root that starts a subtree. The walk visits parents before children, so a parent's
 * modifier is already installed when its children are visited, and they read their data and dirty
 * marking from it.
 */
#include "core/state/dispatch/UserModificationDispatcherEnvironment.h"

#include "core/state/descriptors/DescriptorFlags.h"
#include "core/state/descriptors/VariableDescriptor.h"
#include "core/state/dispatch/StateModelTreeLoggingRoot.h"
#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/modifiers/ModifierBinding.h"

#include <limits>

namespace lullspan
{
UserModificationDispatcherEnvironment::UserModificationDispatcherEnvironment (
    StateModelTreeTargetProvider& targets, std::shared_ptr<UserModificationDispatcher> dispatcher,
    std::set<int> nodeIndices)
    : StateModelModifierEnvironment (StateUpdateContext::messageKind, std::move (nodeIndices)),
      targetProvider (targets),
      receiver (std::move (dispatcher))
{
    // This is checked only in debug builds, yet every subtree's data is built from *receiver.
    jassert (receiver != nullptr);
}

std::unique_ptr<StateModelModifier> UserModificationDispatcherEnvironment::createModifier (StateModel& node,
                                                                                          const juce::String&,
                                                                                          Context& context)
{
    const auto* root = dynamic_cast<const StateModelTreeLoggingRootBase*> (&node);
    auto* parent = context.getParent();

    std::shared_ptr<StateModelModifier::Data> data;
    bool recordsPrevious = false;

    const bool inSet = isInIndexSet (node);
    if (inSet || (root != nullptr && root->startsSubtree (scheme)))
    {
        // Index-set nodes get int max as their limit; a logging root uses its own undo limit. A
        // root reporting 0 still gets fresh data, but without a log, so recordsPrevious stays
        // false.
        const int limit = inSet ? std::numeric_limits<int>::max() : (root != nullptr ? root->getUndoLimit (scheme) : 0);
        auto userData = std::make_shared<UserModificationDispatcher::Data> (*receiver);
        if (limit > 0)
        {
            userData->startLog (node, limit, targetProvider);
            recordsPrevious = true;
        }
        data = std::move (userData);
    }
    else if (parent != nullptr)
    {
        // A node without its own data shares its parent's data object, so the whole subtree writes
        // into one dispatcher data and log; it records previous values only when that data carries
        // a log.
        data = parent->getModifier().getSharedData();
        if (auto* carrier = dynamic_cast<StateModelModificationLogCarrier*> (data.get()))
            recordsPrevious = carrier->getLog() != nullptr;
    }

    // The root, and any node without a member descriptor, marks dirty. Otherwise a parent that
    // does not mark dirty, or a transient or no-dirty flag on the member, turns it off for this
    // node.
    bool marksDirty = true;
    if (parent != nullptr)
        if (const auto* member = context.getMemberDescriptor())
            marksDirty = parent->getModifier().marksDirty() && ! member->hasFlag (TransientFlag::get())
                         && ! member->hasFlag (NoDirtyFlag::get());

    ModifierBinding binding;
    binding.receiver = receiver;
    binding.data = std::move (data);
    binding.recordsPrevious = recordsPrevious;
    binding.marksDirty = marksDirty;
    // The node builds its own modifier from the binding; the base class visit installs it.
    return node.createModificationModifier (binding);
}
} // namespace lullspan
