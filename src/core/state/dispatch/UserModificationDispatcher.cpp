/*
 * Carries out the message copy's side of the state. Each change is acknowledged if the audio side
 * asked for it, then applied to the message copy, either directly or through the subtree's undo
 * log. It is forwarded to the audio domain when it was made here, and it may set the dirty flag.
 * Per-subtree Data owns the log and listens to both the log and the subtree root. Its
 * pendingOwnSteps count separates steps this dispatcher applied through the log from steps the log
 * applied for other callers; Data forwards and marks those other steps itself.
 */
#include "core/state/dispatch/UserModificationDispatcher.h"

#include "core/state/modifiers/ModificationValueVariant.h"
#include "core/state/update/StateModelUpdateFactory.h"
#include "core/util/MessageThreadCheck.h"

namespace lullspan
{
UserModificationDispatcher::Data::~Data() = default;

void UserModificationDispatcher::Data::startLog (
    StateModel& subtreeRoot, int stepLimit,
    ModificationTargetProvider<StateModelModifier, StateUpdateContext, StateModelModification>& targets)
{
    // The root listener lets a load empty the log. The casts select which Listener base is
    // registered with which broadcaster.
    subtreeRoot.addListener (static_cast<StateModel::Listener*> (this));
    log = std::make_unique<StateModelTargetedModificationLog> (stepLimit, targets);
    log->addListener (static_cast<AbstractBroadcaster<StateModelModificationLogListener>::Listener*> (this));
}

void UserModificationDispatcher::Data::stepApplied (StateUpdateContext context, StateModelModifier& modifier,
                                                    const std::shared_ptr<StateModelModification>& record)
{
    // The dispatcher forwards and marks its own steps itself.
    if (pendingOwnSteps > 0)
    {
        // Each addToLog raises the count once, and the log calls stepApplied once per add. The two
        // cancel, so the dispatcher's own step is not forwarded or marked a second time.
        --pendingOwnSteps;
        return;
    }

    // Steps the log applied for other callers are forwarded here under the same message-kind rule
    // as direct changes.
    if (dispatcher.destination != nullptr && context.getKind() == StateUpdateContext::messageKind)
        StateModelUpdateFactory::postModificationUpdate (*dispatcher.destination, context, record,
                                                         dispatcher.ownFactory);
    dispatcher.markDirty (modifier, context);
}

void UserModificationDispatcher::Data::stateChanged (StateUpdateContext context, StateModel&)
{
    // Recorded steps no longer fit a loaded subtree, so they are dropped.
    if (context.getKind() == StateUpdateContext::loadKind && log != nullptr)
        log->clear();
}

//==============================================================================
UserModificationDispatcher::UserModificationDispatcher (Disposer* disposer, SimpleStateModel<bool>* flag,
                                                        StateModelUpdateFactory* own)
    : zone (StateUpdateContext::messageKind, disposer), dirtyFlag (flag), ownFactory (own)
{
}

UserModificationDispatcher::Data* UserModificationDispatcher::dataOf (StateModelModifier& modifier) noexcept
{
    return dynamic_cast<Data*> (modifier.getData());
}

void UserModificationDispatcher::acknowledge (StateUpdateContext context, StateModelModifier& modifier)
{
    // The kind sits in the low byte and the signal in the high byte. Only an audio-kind change
    // carrying exactly the request signal matches.
    constexpr std::uint16_t audioChangeAskingForAcknowledgement =
        StateUpdateContext::audioKind | (StateUpdateContext::acknowledgementRequested << 8);

    if (destination == nullptr || context.getKindAndSignal() != audioChangeAskingForAcknowledgement)
        return;

    const StateModel& node = modifier.getModel();
    // The answer uses the node's default kind and the acknowledgement signal, so the audio
    // dispatcher can lower its count.
    StateModelUpdateFactory::postInform (*destination,
                                         StateUpdateContext (node.getDefaultKind(), StateUpdateContext::acknowledgement),
                                         node.getNodeIndex(), ownFactory);
}

void UserModificationDispatcher::addToLog (Data& data, StateUpdateContext context,
                                           std::shared_ptr<StateModelModification> record,
                                           std::shared_ptr<StateModelModification> previous)
{
    auto* log = data.getLog();
    // A null record, or one whose target the provider cannot resolve, is neither logged nor
    // applied, and the count is left untouched.
    auto* target = record != nullptr ? log->getTargetProvider().resolveTarget (*record) : nullptr;
    if (target == nullptr)
        return;
    // The count is raised before add, because add calls stepApplied synchronously and that call
    // consumes it.
    ++data.pendingOwnSteps;
    log->add (context, *target, std::move (record), std::move (previous));
}

void UserModificationDispatcher::receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                                                      std::shared_ptr<StateModelModification> record,
                                                      std::shared_ptr<StateModelModification> previous)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    acknowledge (context, modifier);

    auto* data = dataOf (modifier);
    if (data != nullptr && data->getLog() != nullptr)
    {
        // record is copied, not moved, because it is still forwarded below.
        addToLog (*data, context, record, std::move (previous));
    }
    else if (record != nullptr)
    {
        // A copy is passed so that whatever apply does to its context does not reach the context
        // forwarded below.
        StateUpdateContext c = context;
        record->apply (modifier.getModel().getDirectModifier(), c);
    }

    // Only message-kind changes go to the audio copy; audio-side and host changes would otherwise
    // echo back.
    if (destination != nullptr && context.getKind() == StateUpdateContext::messageKind)
        StateModelUpdateFactory::postModificationUpdate (*destination, context, std::move (record), ownFactory);

    markDirty (modifier, context);
}

void UserModificationDispatcher::receiveValue (StateUpdateContext context, StateModelModifier& modifier,
                                               const ModificationValueVariant& value)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    acknowledge (context, modifier);

    StateModel& node = modifier.getModel();
    // Here forwarding comes before applying, the reverse of receiveModification.
    if (destination != nullptr && context.getKind() == StateUpdateContext::messageKind)
        StateModelUpdateFactory::postSimpleModificationUpdate (*destination, context, value, node.getNodeIndex(),
                                                               ownFactory);

    auto* data = dataOf (modifier);
    if (data != nullptr && data->getLog() != nullptr)
    {
        // The new value's record becomes the step. The record made without a value is built before
        // the step is applied and is kept as the previous one.
        addToLog (*data, context, modifier.createModification (value), modifier.createModification());
    }
    else
    {
        StateUpdateContext c = context;
        node.getDirectModifier().applyValue (value, c);
    }

    markDirty (modifier, context);
}

void UserModificationDispatcher::receiveNotification (StateUpdateContext context, StateModelModifier& modifier)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    StateModel& node = modifier.getModel();
    if (destination != nullptr && context.getKind() == StateUpdateContext::messageKind)
        StateModelUpdateFactory::postInform (*destination, context, node.getNodeIndex(), ownFactory);

    // Notifications are neither acknowledged nor logged, and they never mark the state dirty.
    node.getDirectModifier().notify (context);
}

void UserModificationDispatcher::markDirty (StateModelModifier& modifier, StateUpdateContext context)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // While the flag is already true, later changes return here, so setting and posting happen
    // only on the first dirtying change.
    if (dirtyFlag == nullptr || dirtyFlag->getValue() || ! modifier.marksDirty()
        || context.getKind() == StateUpdateContext::loadKind || context.hasFlag (StateUpdateContext::notDirtyingFlag))
        return;

    const StateUpdateContext flagContext (dirtyFlag->getDefaultKind());
    StateUpdateContext setContext = flagContext;
    // The flag is set through its own direct modifier with its default kind; the value 1 posted
    // below carries the same setting to the audio copy.
    static_cast<SimpleStateModelModifier<bool>&> (dirtyFlag->getDirectModifier()).set (true, setContext);

    if (destination != nullptr)
        StateModelUpdateFactory::postSimpleModificationUpdate (*destination, flagContext, ModificationValueVariant (1),
                                                               dirtyFlag->getNodeIndex(), ownFactory);
}
} // namespace lullspan
