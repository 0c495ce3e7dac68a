#pragma once

#include "core/events/EventDispatch.h"
#include "core/fifo/Recycler.h"
#include "core/services/Service.h"
#include "core/tasks/LinkableTaskFactory.h"

#include <atomic>
#include <mutex>

namespace lullspan
{
// Posts events as pooled dispatch tasks into its queue; they are delivered
// to the target dispatcher's responders when the queue is drained (at once
// for an immediate queue). Posting is allowed from any thread, allocates
// only when the pool of the event's kind is exhausted and takes no lock of
// its own (the pool and the queue take their FIFOs' short ones).
class EventFactory : public TargetedTaskFactory<AbstractEventDispatcher>, public Service
{
public:
    template <typename E>
    using Pool = Recycler<EventDispatch<E>, MultiOutputFifo>;

    static constexpr int poolSize = 512;
    static constexpr int poolGrowStep = 32;

    struct Pools
    {
        Pool<ActionEvent> actions { poolSize, poolGrowStep, true };
        Pool<StringEvent> strings { poolSize, poolGrowStep, true };
        Pool<IntEvent> ints { poolSize, poolGrowStep, true };
    };

    explicit EventFactory (AbstractEventDispatcher& dispatcher);
    ~EventFactory() override;

    // Copies the event and queues its delivery. Dropped while the factory is
    // not attached to a queue.
    virtual void post (const Event& event, LinkableTaskFactory* origin = nullptr);

    using TargetedTaskFactory<AbstractEventDispatcher>::post;

    void activate() override;
    void deactivate() override;
    bool isEnabled() const;

protected:
    // A pooled dispatch carrying a copy of the event (pool by kind: 3 text,
    // 2 integer, anything else action).
    EventDispatchBase* makeDispatch (const Event& event);

    // Re-posts a dispatch that arrived over a link.
    void repost (EventDispatchBase& task, LinkableTaskFactory* origin);

    // Guards what subclasses add; the flag needs no lock.
    mutable std::mutex mutex;
    std::atomic<bool> enabled { false };
    std::unique_ptr<Pools> pools;
};
} // namespace lullspan
