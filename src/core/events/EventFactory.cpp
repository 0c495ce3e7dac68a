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
    enabled.store (true, std::memory_order_release);
}

void EventFactory::deactivate()
{
    enabled.store (false, std::memory_order_release);
}

bool EventFactory::isEnabled() const
{
    return enabled.load (std::memory_order_acquire);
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
    // The audio thread posts too: no lock here (the pool and the queue take
    // their own short ones). A responder of an immediate queue may post again
    // from inside the push.
    if (! isEnabled())
        return;
    post (makeDispatch (event), origin);
}

void EventFactory::repost (EventDispatchBase& task, LinkableTaskFactory* origin)
{
    post (task.getEvent(), origin);
}
} // namespace lullspan
