#pragma once

#include "core/services/Service.h"
#include "core/state/model/StateModel.h"
#include "core/state/modifiers/StateModelModificationReceiver.h"
#include "core/state/modifiers/StateModelModifier.h"
#include "core/state/zones/ActiveZoneContext.h"
#include "core/state/zones/DisposalReceiver.h"

namespace lullspan
{
class Disposer;
class StateModelUpdateFactory;

// The dispatcher of the audio-domain state copy; runs on the audio thread
// only and allocates nothing.
//
// Every change is applied to the audio copy through the node's direct
// modifier. Changes made on the audio side (kind 2) and by host parameters
// (kind 4) are forwarded to the message copy; changes that came from the
// message copy are not sent back.
//
// The echo protocol, for subtrees with dispatcher data (the metadata): an
// audio-side change is counted and forwarded asking for an acknowledgement;
// while acknowledgements are outstanding, message-side changes of that
// subtree were made before the message copy had seen the newest audio-side
// value and are dropped. A load clears the count.
class AudioModificationDispatcher final : public StateModelModificationReceiver,
                                          public DisposalReceiver,
                                          public Service
{
public:
    // The acknowledgement bookkeeping of one subtree; listens to the
    // subtree's root for loads.
    class Data final : public StateModelModifier::Data, public StateModel::Listener
    {
    public:
        explicit Data (StateModel& subtreeRoot);

        void stateChanged (StateUpdateContext context, StateModel& node) override;

        int pendingAcknowledgements = 0;
    };

    // disposer: the audio copy's disposer node; ownFactory: the audio
    // domain's update factory (stamps what is forwarded).
    AudioModificationDispatcher (Disposer* disposer, StateModelUpdateFactory* ownFactory);

    void receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                              std::shared_ptr<StateModelModification> record,
                              std::shared_ptr<StateModelModification> previous) override;
    void receiveValue (StateUpdateContext context, StateModelModifier& modifier,
                       const ModificationValueVariant& value) override;
    void receiveNotification (StateUpdateContext context, StateModelModifier& modifier) override;
    void receiveDisposal (StateUpdateContext context, StateModelModifier& modifier,
                          ModificationValueVariant&& value) override;

    ZoneContext& getZoneContext() override { return zone; }

    // The message domain's update factory; null until the domains are
    // linked, and again after shutdown unlinked them.
    void setDestination (StateModelUpdateFactory* factory) noexcept { destination = factory; }
    StateModelUpdateFactory* getDestination() const noexcept { return destination; }
    StateModelUpdateFactory* getOwnFactory() const noexcept { return ownFactory; }

private:
    static Data* dataOf (StateModelModifier& modifier) noexcept;

    // Whether the change is dropped (a stale message-side change).
    static bool isDropped (const Data* data, StateUpdateContext context) noexcept;

    // The context to forward with, or nothing when the change stays here.
    bool prepareForwarding (Data* data, StateUpdateContext& context) const noexcept;

    ActiveZoneContext zone;
    StateModelUpdateFactory* destination = nullptr;
    StateModelUpdateFactory* ownFactory;
};
} // namespace lullspan
