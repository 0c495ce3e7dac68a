#pragma once

#include "core/events/Event.h"
#include "core/services/ServiceDomain.h"

namespace lullspan
{
class AbstractEventDispatcher;
class ServiceProvider;

// A receiver of events by id. It receives nothing until it is registered with
// its dispatcher for some ids, and unregisters itself when destroyed.
class EventResponder
{
public:
    // Uses the domain's "AbstractEventDispatcher".
    EventResponder (const ServiceProvider& provider, ServiceDomain domain);
    explicit EventResponder (AbstractEventDispatcher* eventDispatcher = nullptr) noexcept;
    virtual ~EventResponder();

    EventResponder (const EventResponder&) = delete;
    EventResponder& operator= (const EventResponder&) = delete;

    virtual void handleEvent (const Event&) {}

    AbstractEventDispatcher* getDispatcher() const noexcept { return dispatcher; }

private:
    friend class AbstractEventDispatcher;
    AbstractEventDispatcher* dispatcher;
};
} // namespace lullspan
