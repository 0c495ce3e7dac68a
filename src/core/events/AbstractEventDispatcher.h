#pragma once

#include "core/events/Event.h"
#include "core/events/EventResponder.h"
#include "core/services/Service.h"
#include "core/util/IterationSafeList.h"

#include <map>
#include <memory>

namespace lullspan
{
// Delivers events to the responders registered for their id, in registration
// order. Responders may register, unregister (be destroyed) or destroy the
// dispatcher while an event is being delivered. Used on one thread only.
class AbstractEventDispatcher : public Service
{
public:
    using ResponderList = IterationSafeList<EventResponder*>;

    AbstractEventDispatcher() = default;
    ~AbstractEventDispatcher() override;

    AbstractEventDispatcher (const AbstractEventDispatcher&) = delete;
    AbstractEventDispatcher& operator= (const AbstractEventDispatcher&) = delete;

    // Registers a responder for one id (once; a responder may take several ids).
    void addResponder (EventResponder* responder, int id);
    // Unregisters the responder from one id, or from every id.
    void removeResponder (EventResponder* responder, int id);
    void removeResponder (EventResponder* responder);

    // Calls handleEvent on every responder of the event's id.
    void deliver (const Event& event);

    int getResponderCount (int id) const;

private:
    void eraseIfEmpty (int id);

    std::map<int, std::unique_ptr<ResponderList>> responders;
};

// The dispatcher of a domain.
class EventDispatcher : public AbstractEventDispatcher
{
};
} // namespace lullspan
