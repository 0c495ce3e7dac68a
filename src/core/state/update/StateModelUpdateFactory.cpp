/*
 * Fills pooled update tasks and posts them into a receiving domain's factory. Each post takes its
 * element from the receiver's pools and stamps it with the sender's generation, or the receiver's
 * when no sender is named. It then posts the element with the sender as origin. Once
 * reserveLatestValues has run, plain values can instead go through the receiver's per-node
 * latest-value slots. Root updates are posted into this factory's own queue, or re-posted from
 * another domain through the pipe registered in the constructor; each push raises the copy's
 * newest queued root generation.
 */
#include "core/state/update/StateModelUpdateFactory.h"

#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/model/StateModel.h"
#include "core/state/modifiers/StateModelModification.h"
#include "core/state/modifiers/StateModelModifier.h"
#include "core/state/update/LatestValueForwards.h"

namespace lullspan
{
// Informs, records and roots start with poolSize elements and values with the size passed in, e.g.
// 2 * 64 = 128 for 64 host parameters; every pool grows by poolGrowStep only when exhausted.
StateModelUpdateFactory::Pools::Pools (int valueUpdates)
    : informs (poolSize, poolGrowStep, true),
      modifications (poolSize, poolGrowStep, true),
      values (valueUpdates, poolGrowStep, true),
      roots (poolSize, poolGrowStep, true)
{
}

// A negative count is clamped to 0, which leaves the value pool empty at the start.
StateModelUpdateFactory::StateModelUpdateFactory (Context& context, int count)
    : TargetedTaskFactory<StateModelUpdateFactoryContext> (&context),
      pools (std::make_unique<Pools> (2 * std::max (0, count)))
{
    // The pipe hands root updates arriving over a link to postRootUpdate, which re-posts them into
    // this factory's queue.
    addPipe (std::make_unique<Pipe<StateModelRootUpdate, StateModelUpdateFactory>> (
        *this, &StateModelUpdateFactory::postRootUpdate));
}

StateModelUpdateFactory::~StateModelUpdateFactory()
{
    // Queued slot tasks are dismissed by the queue before its factories go.
    latestValues.reset();
}

void StateModelUpdateFactory::reserveLatestValues()
{
    // One slot per node the provider holds at this moment; a node index beyond that count makes
    // postLatestValue fall back to a pooled task.
    latestValues = std::make_unique<LatestValueForwards> (getContext().getTargetProvider().getNodeCount());
}

int StateModelUpdateFactory::generationOf (const StateModelUpdateFactory* own,
                                           const StateModelUpdateFactory& receiver) noexcept
{
    // With own null the receiver stamps its own generation; a factory without a target stamps 0.
    const auto* source = own != nullptr ? own : &receiver;
    return source->getTarget() != nullptr ? source->getTarget()->getGeneration() : 0;
}

void StateModelUpdateFactory::postInform (StateModelUpdateFactory& receiver, StateUpdateContext context, int index,
                                          StateModelUpdateFactory* own)
{
    auto* task = receiver.pools->informs.get();
    task->context = context;
    task->index = index;
    task->generation = generationOf (own, receiver);
    receiver.post (task, own);
}

void StateModelUpdateFactory::postModificationUpdate (StateModelUpdateFactory& receiver, StateUpdateContext context,
                                                      std::shared_ptr<StateModelModification> record,
                                                      StateModelUpdateFactory* own)
{
    auto* task = receiver.pools->modifications.get();
    task->context = context;
    task->modification = std::move (record);
    task->generation = generationOf (own, receiver);
    receiver.post (task, own);
}

void StateModelUpdateFactory::postSimpleModificationUpdate (StateModelUpdateFactory& receiver,
                                                            StateUpdateContext context,
                                                            const ModificationValueVariant& value, int index,
                                                            StateModelUpdateFactory* own)
{
    // Copies the value once, then reuses the moving overload.
    postSimpleModificationUpdate (receiver, context, ModificationValueVariant (value), index, own);
}

void StateModelUpdateFactory::postSimpleModificationUpdate (StateModelUpdateFactory& receiver,
                                                            StateUpdateContext context,
                                                            ModificationValueVariant&& value, int index,
                                                            StateModelUpdateFactory* own)
{
    auto* task = receiver.pools->values.get();
    task->context = context;
    task->value = std::move (value);
    task->index = index;
    task->generation = generationOf (own, receiver);
    receiver.post (task, own);
}

void StateModelUpdateFactory::postLatestValue (StateModelUpdateFactory& receiver, StateUpdateContext context,
                                               const ModificationValueVariant& value, int index,
                                               StateModelUpdateFactory* own)
{
    // Falls back to a pooled value task when the receiver has no slots, or when post refuses
    // (index outside the slots, a value neither int nor float, or a receiver without a queue);
    // both paths stamp the same generation.
    if (receiver.latestValues != nullptr
        && receiver.latestValues->post (receiver, context, value, index, generationOf (own, receiver), own))
        return;
    postSimpleModificationUpdate (receiver, context, value, index, own);
}

void StateModelUpdateFactory::postRoot (StateUpdateContext context, std::shared_ptr<StateModel> newRoot,
                                        int rootGeneration, RootApply applyFunction, Filter rootFilter)
{
    // Taken from this factory's own pool and posted with this factory as origin.
    auto* task = pools->roots.get();
    task->context = context;
    task->apply = applyFunction;
    task->filter = std::move (rootFilter);
    task->root = std::move (newRoot);
    task->generation = rootGeneration;
    // Reset because the pooled element may still carry the flag from an earlier root it held.
    task->superseded = false;
    post (task, this);
    noteRootQueued (rootGeneration);
}

void StateModelUpdateFactory::postRootUpdate (StateModelRootUpdate& source, LinkableTaskFactory* origin)
{
    auto* task = pools->roots.get();
    task->context = source.context;
    task->apply = source.apply;
    task->filter = source.filter;
    // Copied rather than moved: the source task belongs to the other domain's pool, which keeps
    // its own reference until the element is refilled.
    task->root = source.root;
    task->generation = source.generation;
    task->superseded = false;
    post (task, origin);
    noteRootQueued (source.generation);
}

void StateModelUpdateFactory::noteRootQueued (int rootGeneration) noexcept
{
    // Noted after the push: a root that finds a newer generation noted knows
    // that the newer root is already in the queue behind it.
    if (getTarget() != nullptr)
        getTarget()->noteRootQueued (rootGeneration);
}

void StateModelUpdateFactory::copyRoot (StateUpdateContext context, const StateModel& newRoot, StateModel& root)
{
    // The context is passed on as given; the direct modifier changes the receiving node at once
    // and informs its listeners.
    root.getDirectModifier().copyFrom (newRoot, context);
}
} // namespace lullspan
