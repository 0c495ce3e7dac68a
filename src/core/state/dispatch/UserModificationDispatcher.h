#pragma once

#include "core/services/Service.h"
#include "core/state/dispatch/ModificationLog.h"
#include "core/state/leaves/SimpleStateModel.h"
#include "core/state/model/StateModel.h"
#include "core/state/modifiers/StateModelModification.h"
#include "core/state/modifiers/StateModelModificationReceiver.h"
#include "core/state/modifiers/StateModelModifier.h"
#include "core/state/zones/ActiveZoneContext.h"

#include <memory>

namespace lullspan
{
class Disposer;
class PluginStateBase;
class StateModelUpdateFactory;

using StateModelModificationLog = ModificationLog<StateModelModifier, StateUpdateContext, StateModelModification>;
using StateModelTargetedModificationLog =
    TargetedModificationLog<StateModelModifier, StateUpdateContext, StateModelModification>;
using StateModelModificationLogListener =
    AbstractModificationLogListener<StateModelModifier, StateUpdateContext, StateModelModification>;

// Gives access to a subtree's undo log, where it has one.
class StateModelModificationLogCarrier
{
public:
    virtual ~StateModelModificationLogCarrier() = default;
    virtual StateModelTargetedModificationLog* getLog() const noexcept = 0;
};

// The dispatcher of the message-domain state copy, where the user edits; runs
// on the message thread only.
//
// Every change is applied to the message copy (through the subtree's undo
// log where it has one). Changes made here (kind 3) are forwarded to the
// audio copy; changes that came from the audio side are not sent back, but
// an audio-side change that asks for an acknowledgement gets one. Changes
// that may make the state dirty set the dirty flag, in both copies.
class UserModificationDispatcher final : public StateModelModificationReceiver, public Service
{
public:
    class Data final : public StateModelModifier::Data,
                       public StateModelModificationLogCarrier,
                       public AbstractBroadcaster<StateModelModificationLogListener>::Listener,
                       public StateModel::Listener
    {
    public:
        explicit Data (UserModificationDispatcher& owner) noexcept : dispatcher (owner) {}
        ~Data() override;

        // Gives the subtree a log of that many steps; it is emptied whenever
        // the subtree root is loaded.
        void startLog (StateModel& subtreeRoot, int stepLimit,
                       ModificationTargetProvider<StateModelModifier, StateUpdateContext, StateModelModification>& targets);

        StateModelTargetedModificationLog* getLog() const noexcept override { return log.get(); }

        void logStateChanged (bool, bool) override {}
        void stepApplied (StateUpdateContext context, StateModelModifier& modifier,
                          const std::shared_ptr<StateModelModification>& record) override;

        void stateChanged (StateUpdateContext context, StateModel& node) override;

        int pendingOwnSteps = 0;

    private:
        UserModificationDispatcher& dispatcher;
        std::unique_ptr<StateModelTargetedModificationLog> log;
    };

    // disposer: the message copy's disposer node; dirtyFlag: its
    // "pluginStateDirty" member (may be null); ownFactory: the message
    // domain's update factory.
    UserModificationDispatcher (Disposer* disposer, SimpleStateModel<bool>* dirtyFlag,
                                StateModelUpdateFactory* ownFactory);

    void receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                              std::shared_ptr<StateModelModification> record,
                              std::shared_ptr<StateModelModification> previous) override;
    void receiveValue (StateUpdateContext context, StateModelModifier& modifier,
                       const ModificationValueVariant& value) override;
    void receiveNotification (StateUpdateContext context, StateModelModifier& modifier) override;

    ZoneContext& getZoneContext() override { return zone; }

    // Sets the dirty flag (and the audio copy's) when the change may make the
    // state dirty: not a load, not flagged as not dirtying, and made through
    // a modifier of a persistent member.
    void markDirty (StateModelModifier& modifier, StateUpdateContext context);

    // Called by the composition root with the message state; nothing to do.
    void attachState (PluginStateBase&) {}

    // The audio domain's update factory; null until the domains are linked,
    // and again after shutdown unlinked them.
    void setDestination (StateModelUpdateFactory* factory) noexcept { destination = factory; }
    StateModelUpdateFactory* getDestination() const noexcept { return destination; }
    StateModelUpdateFactory* getOwnFactory() const noexcept { return ownFactory; }

private:
    static Data* dataOf (StateModelModifier& modifier) noexcept;

    // Answers an audio-side change that asked for an acknowledgement.
    void acknowledge (StateUpdateContext context, StateModelModifier& modifier);

    // Applies a record through the subtree's log.
    void addToLog (Data& data, StateUpdateContext context, std::shared_ptr<StateModelModification> record,
                   std::shared_ptr<StateModelModification> previous);

    ActiveZoneContext zone;
    SimpleStateModel<bool>* dirtyFlag;
    StateModelUpdateFactory* destination = nullptr;
    StateModelUpdateFactory* ownFactory;
};
} // namespace lullspan
