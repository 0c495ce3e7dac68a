/*
 * Carries out the audio copy's side of the two-copy state. Each received change is checked against
 * the echo protocol, then possibly posted to the message domain's factory, then applied to the
 * audio copy through the node's direct modifier. Per-subtree Data, found by casting the modifier's
 * data, holds the count of outstanding acknowledgements. prepareForwarding raises the count,
 * message-kind acknowledgement notifications lower it, and a load of the subtree root resets it.
 */
#include "core/state/dispatch/AudioModificationDispatcher.h"

#include "core/state/modifiers/ModificationValueVariant.h"
#include "core/state/modifiers/StateModelModification.h"
#include "core/state/update/StateModelUpdateFactory.h"

namespace lullspan
{
// Listening to the subtree root lets a load of that subtree reach stateChanged, which resets the
// count.
AudioModificationDispatcher::Data::Data (StateModel& subtreeRoot)
{
    subtreeRoot.addListener (this);
}

void AudioModificationDispatcher::Data::stateChanged (StateUpdateContext context, StateModel&)
{
    // After a load, acknowledgements still in flight protect nothing, so the count starts over;
    // late ones are absorbed by the guard in receiveNotification.
    if (context.getKind() == StateUpdateContext::loadKind)
        pendingAcknowledgements = 0;
}

//==============================================================================
AudioModificationDispatcher::AudioModificationDispatcher (Disposer* disposer, StateModelUpdateFactory* own)
    : zone (StateUpdateContext::audioKind, disposer), ownFactory (own)
{
}

AudioModificationDispatcher::Data* AudioModificationDispatcher::dataOf (StateModelModifier& modifier) noexcept
{
    // This is null when the modifier has no data, or data of another type, so such nodes never
    // drop changes or count acknowledgements.
    return dynamic_cast<Data*> (modifier.getData());
}

bool AudioModificationDispatcher::isDropped (const Data* data, StateUpdateContext context) noexcept
{
    // Example: an audio-side change raised the count to 1. A message-kind value for the same
    // subtree that arrives before the acknowledgement is dropped, neither forwarded nor applied.
    // Once the acknowledgement brings the count back to 0, message-kind changes pass again.
    return data != nullptr && data->pendingAcknowledgements > 0
           && context.getKind() == StateUpdateContext::messageKind;
}

bool AudioModificationDispatcher::prepareForwarding (Data* data, StateUpdateContext& context) const noexcept
{
    // Without a linked message domain nothing is forwarded, and no acknowledgement is counted,
    // since none could come back.
    if (destination == nullptr)
        return false;

    switch (context.getKind())
    {
        // Host parameter changes are forwarded without asking for an acknowledgement, so they
        // never make message-side changes count as stale.
        case StateUpdateContext::hostParameterKind:
            return true;
        case StateUpdateContext::audioKind:
            if (data != nullptr)
            {
                ++data->pendingAcknowledgements;
                context.setSignal (StateUpdateContext::acknowledgementRequested);
            }
            return true;
        // Message-kind, load and other kinds came from elsewhere and are not sent back.
        default:
            return false;
    }
}

void AudioModificationDispatcher::receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                                                       std::shared_ptr<StateModelModification> record,
                                                       std::shared_ptr<StateModelModification>)
{
    auto* data = dataOf (modifier);
    if (isDropped (data, context))
        return;

    // Only the forwarded copy gets the acknowledgement signal; the local apply below uses the
    // context as received.
    StateUpdateContext forwarded = context;
    if (prepareForwarding (data, forwarded))
        StateModelUpdateFactory::postModificationUpdate (*destination, forwarded, record, ownFactory);

    // A null record may still be forwarded, but nothing is applied here.
    if (record != nullptr)
        record->apply (modifier.getModel().getDirectModifier(), context);
}

void AudioModificationDispatcher::receiveValue (StateUpdateContext context, StateModelModifier& modifier,
                                                const ModificationValueVariant& value)
{
    auto* data = dataOf (modifier);
    if (isDropped (data, context))
        return;

    StateModel& node = modifier.getModel();
    StateUpdateContext forwarded = context;
    if (prepareForwarding (data, forwarded))
    {
        // Host automation may change a value at every block while the
        // message thread takes it only at its next drain: only the newest
        // value per node travels.
        if (context.getKind() == StateUpdateContext::hostParameterKind)
            StateModelUpdateFactory::postLatestValue (*destination, forwarded, value, node.getNodeIndex(), ownFactory);
        else
            StateModelUpdateFactory::postSimpleModificationUpdate (*destination, forwarded, value,
                                                                   node.getNodeIndex(), ownFactory);
    }

    node.getDirectModifier().applyValue (value, context);
}

void AudioModificationDispatcher::receiveNotification (StateUpdateContext context, StateModelModifier& modifier)
{
    // Unlike the other receivers, this one never drops anything, so an acknowledgement always
    // reaches the count below.
    auto* data = dataOf (modifier);
    StateModel& node = modifier.getModel();

    const auto kind = context.getKind();
    if (destination != nullptr
        && (kind == StateUpdateContext::hostParameterKind || kind == StateUpdateContext::audioKind))
        StateModelUpdateFactory::postInform (*destination, context, node.getNodeIndex(), ownFactory);

    // Acknowledgements that were outstanding when a load cleared the count
    // must not take it below zero.
    if (data != nullptr && kind == StateUpdateContext::messageKind
        && context.getSignal() == StateUpdateContext::acknowledgement && data->pendingAcknowledgements > 0)
        --data->pendingAcknowledgements;

    node.getDirectModifier().notify (context);
}

void AudioModificationDispatcher::receiveDisposal (StateUpdateContext context, StateModelModifier& modifier,
                                                   ModificationValueVariant&& value)
{
    auto* data = dataOf (modifier);
    if (isDropped (data, context))
        return;

    // Applied here first (the disposer's direct modifier keeps nothing of a
    // shared reference), then the reference moves into the task, so that
    // this thread holds none once the task can be performed.
    StateModel& node = modifier.getModel();
    node.getDirectModifier().applyValue (value, context);

    StateUpdateContext forwarded = context;
    // When nothing is forwarded, value is not moved from and stays with the caller.
    if (prepareForwarding (data, forwarded))
        StateModelUpdateFactory::postSimpleModificationUpdate (*destination, forwarded, std::move (value),
                                                               node.getNodeIndex(), ownFactory);
}
} // namespace lullspan
