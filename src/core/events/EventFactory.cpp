#include "core/events/EventFactory.h"

namespace lullspan
{
EventFactory::EventFactory (AbstractEventDispatcher& dispatcher)
    : TargetedTaskFactory<AbstractEventDispatcher> (&dispatcher), pools (std::make_unique<Pools>())
{
    addPipe (std::make_unique<Pipe<EventDispatchBase, EventFactory>> (*this, &EventFactory::repost));
}

EventFactory::~EventFactory() = default;

void EventFactory::activate()
{
    const std::lock_guard<std::mutex> lock (mutex);
    enabled = true;
}

void EventFactory::deactivate()
{
    const std::lock_guard<std::mutex> lock (mutex);
    enabled = false;
}

bool EventFactory::isEnabled() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return enabled;
}

EventDispatchBase* EventFactory::makeDispatch (const Event& event)
{
    switch (event.kind)
    {
        case Event::TextKind:
        {
            auto* d = pools->strings.get();
            d->event = StringEvent (event.id, event.text());
            return d;
        }
        case Event::IntKind:
        {
            auto* d = pools->ints.get();
            d->event = IntEvent (event.id, event.intValue(), event.secondIntValue(), event.flag());
            return d;
        }
        default:
        {
            auto* d = pools->actions.get();
            d->event = ActionEvent (event.id);
            d->event.kind = event.kind;
            return d;
        }
    }
}

void EventFactory::post (const Event& event, LinkableTaskFactory* origin)
{
    EventDispatchBase* dispatch = nullptr;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (! enabled)
            return;
        dispatch = makeDispatch (event);
    }
    // Queued outside the lock: an immediate queue delivers inside the push,
    // and a responder may post again.
    post (dispatch, origin);
}

void EventFactory::repost (EventDispatchBase& task, LinkableTaskFactory* origin)
{
    post (task.getEvent(), origin);
}
} // namespace lullspan
