/*
 * Holds back error events while collecting and sends the rest on as any EventFactory does. An
 * error that arrives while the factory is disabled or collecting is forwarded to another link
 * owner, or kept as a pooled dispatch up to maxHeld. flushCollected ends collecting and queues the
 * held dispatches in their arrival order. The mutex guards collecting, held and the link-owner
 * checks.
 */
#include "core/events/CollectingEventFactory.h"

namespace lullspan
{
// The responder starts with no dispatcher, so nothing is delivered to handleEvent until it is
// registered somewhere.
CollectingEventFactory::CollectingEventFactory (AbstractEventDispatcher& eventDispatcher)
    : EventFactory (eventDispatcher), EventResponder (nullptr)
{
    // Reserving maxHeld slots keeps push_back under the lock from allocating until the limit.
    held.reserve (maxHeld);
}

CollectingEventFactory::~CollectingEventFactory()
{
    // Held dispatches were never queued, so they are handed back through dismiss here.
    for (auto* d : held)
        d->dismiss();
    held.clear();
}

void CollectingEventFactory::post (const Event& event, LinkableTaskFactory* origin)
{
    LinkableTaskFactory* forwardTo = nullptr;
    if (event.id != EventId::Error)
    {
        // Every other event (also those from the audio thread) goes on
        // without a lock.
        if (! isEnabled())
            return;
    }
    else
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // An enabled, non-collecting factory falls through and posts the error as usual.
        if (! isEnabled() || collecting)
        {
            if (linkOwner != this)
                forwardTo = linkOwner;
            else if (static_cast<int> (held.size()) < maxHeld)
                held.push_back (makeDispatch (event));
            if (forwardTo == nullptr)
                return;
        }
    }

    if (forwardTo != nullptr)
    {
        // Outside the lock: the link owner takes its own.
        if (auto* owner = dynamic_cast<EventFactory*> (forwardTo))
            owner->post (event, origin);
        return;
    }

    EventFactory::post (event, origin);
}

void CollectingEventFactory::handleEvent (const Event& event)
{
    bool hold = false;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Only an error seen while this factory collects for itself is re-posted, which then lands
        // in held.
        hold = event.id == EventId::Error && collecting && linkOwner == this;
    }
    if (hold)
        post (event, nullptr);
}

void CollectingEventFactory::flushCollected()
{
    std::vector<EventDispatchBase*> toQueue;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Collecting ends even when disabled; held stays untouched until a later flush finds the
        // factory enabled.
        collecting = false;
        if (! isEnabled())
            return;
        // Swapping empties held under the lock, so posting runs outside it and new errors are not
        // held again.
        toQueue.swap (held);
        held.reserve (maxHeld);
    }
    for (auto* d : toQueue)
        LinkableTaskFactory::post (d, linkOwner);
}

void CollectingEventFactory::setCollecting (bool shouldCollect)
{
    const std::lock_guard<std::mutex> lock (mutex);
    collecting = shouldCollect;
}

bool CollectingEventFactory::isCollecting() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return collecting;
}

int CollectingEventFactory::getHeldCount() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return static_cast<int> (held.size());
}
} // namespace lullspan
