#pragma once

#include "core/services/Service.h"

#include <memory>

namespace lullspan
{
class EventFactory;
class PluginStateBase;
class StateModel;
class StateModelUpdateFactory;

// The message-domain service through which a loaded state replaces the
// running state, and from which a write copies the current values.
class TransmitTarget final : public Service
{
public:
    // directFactory: the message domain's "DirectStateModelUpdateFactory";
    // state: the message copy; eventFactory: the message domain's direct
    // event factory.
    TransmitTarget (StateModelUpdateFactory& directFactory, PluginStateBase& state, EventFactory& eventFactory) noexcept
        : updateFactory (directFactory), messageState (state), directEventFactory (eventFactory)
    {
    }

    StateModelUpdateFactory& getUpdateFactory() const noexcept { return updateFactory; }
    PluginStateBase& getState() const noexcept { return messageState; }
    EventFactory& getEventFactory() const noexcept { return directEventFactory; }

    // Replaces the message copy by the loaded state at once (a root update
    // of the load kind and the next generation) and, over the link between
    // the domains' factories, the audio copy when its queue is drained.
    void transmit (std::shared_ptr<StateModel> loaded);

private:
    StateModelUpdateFactory& updateFactory;
    PluginStateBase& messageState;
    EventFactory& directEventFactory;
};
} // namespace lullspan
