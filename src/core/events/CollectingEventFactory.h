#pragma once

#include "core/events/EventFactory.h"
#include "core/events/EventResponder.h"

#include <vector>

namespace lullspan
{
// An event factory that holds error events back (at most maxHeld) until the
// user interface that shows them exists. A collecting factory whose link
// owner is another factory forwards its error events there instead.
class CollectingEventFactory : public EventFactory, public EventResponder
{
public:
    static constexpr int maxHeld = 100;

    explicit CollectingEventFactory (AbstractEventDispatcher& eventDispatcher);
    ~CollectingEventFactory() override;

    void post (const Event& event, LinkableTaskFactory* origin = nullptr) override;
    using EventFactory::post;

    // As a responder for errors on the shared dispatcher: while collecting, an
    // error delivered there by another factory is held as well.
    void handleEvent (const Event& event) override;

    // Ends collecting and queues the held events, in order (they stay held
    // while the factory is not attached to a queue).
    void flushCollected();

    // Collects again (the user interface that showed errors went away).
    void setCollecting (bool shouldCollect);
    bool isCollecting() const;
    int getHeldCount() const;

private:
    bool collecting = true;
    std::vector<EventDispatchBase*> held;
};
} // namespace lullspan
