/*
 * Creates the audio-side modifier for each node of an attached tree, binding it to the shared
 * audio dispatcher and choosing which acknowledgement data the node uses.
 */
#include "core/state/dispatch/AudioModificationDispatcherEnvironment.h"

#include "core/state/dispatch/StateModelTreeLoggingRoot.h"
#include "core/state/modifiers/ModifierBinding.h"

namespace lullspan
{
AudioModificationDispatcherEnvironment::AudioModificationDispatcherEnvironment (
    std::shared_ptr<AudioModificationDispatcher> dispatcher, std::set<int> nodeIndices)
    : StateModelModifierEnvironment (StateUpdateContext::audioKind, std::move (nodeIndices)),
      receiver (std::move (dispatcher))
{
    jassert (receiver != nullptr);
}

std::unique_ptr<StateModelModifier> AudioModificationDispatcherEnvironment::createModifier (StateModel& node,
                                                                                           const juce::String&,
                                                                                           Context& context)
{
    const auto* root = dynamic_cast<const StateModelTreeLoggingRootBase*> (&node);

    std::shared_ptr<StateModelModifier::Data> data;
    // An indexed node or a subtree-starting root begins a new subtree. It gets fresh Data only if
    // it is a root that wants audio data, and otherwise none of its parent's.
    if (isInIndexSet (node) || (root != nullptr && root->startsSubtree (scheme)))
    {
        if (root != nullptr && root->wantsAudioData (scheme))
            data = std::make_shared<AudioModificationDispatcher::Data> (node);
    }
    else if (auto* parent = context.getParent())
    {
        // Other nodes share their parent's data; a node without a parent gets none.
        data = parent->getModifier().getSharedData();
    }

    ModifierBinding binding;
    binding.receiver = receiver;
    binding.data = std::move (data);
    // The audio side records no previous values and never marks the state dirty.
    binding.recordsPrevious = false;
    binding.marksDirty = false;
    return node.createModificationModifier (binding);
}
} // namespace lullspan
