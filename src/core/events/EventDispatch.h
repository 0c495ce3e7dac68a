#pragma once

#include "core/events/AbstractEventDispatcher.h"
#include "core/events/Event.h"
#include "core/tasks/LinkableTaskFactory.h"

namespace lullspan
{
// A task that delivers one event to its target dispatcher.
class EventDispatchBase : public TargetedTaskFactory<AbstractEventDispatcher>::TargetedTask
{
public:
    // Process-wide identity of every event dispatch, whatever its event kind.
    static const void* typeId() noexcept
    {
        static const char name[] = "EventDispatchBase";
        return name;
    }

    const void* getTypeId() const override { return typeId(); }

    void run() override
    {
        if (target != nullptr)
            deliver (*target);
    }

    virtual void deliver (AbstractEventDispatcher& dispatcher) { dispatcher.deliver (getEvent()); }
    virtual const Event& getEvent() const = 0;
};

// A pooled dispatch holding one event of kind E by value.
template <typename E>
class EventDispatch : public RecycableTaskFactory::RecyclableTask<EventDispatchBase>
{
public:
    const Event& getEvent() const override { return event; }

    E event;
};
} // namespace lullspan
