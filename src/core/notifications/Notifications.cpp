#include "core/notifications/Notifications.h"

#include "core/events/AbstractEventDispatcher.h"
#include "core/util/MessageThreadCheck.h"

#include <algorithm>

namespace lullspan
{
Notifications::Notifications (const ServiceProvider& p)
    : ServiceProviderCarrier (p), EventResponder (p, ServiceDomain::Shared)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (auto* d = getDispatcher())
    {
        d->addResponder (this, EventId::ShowNotification);
        d->addResponder (this, EventId::HideNotification);
    }
}

Notifications::~Notifications()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    while (! active.empty())
        active.pop_back();
    creators.clear();
    // The listener list, then the responder registration, go with the bases.
}

void Notifications::handleEvent (const Event& event)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (event.id == EventId::ShowNotification)
        show (event.intValue());
    else if (event.id == EventId::HideNotification)
        hide (event.intValue());
}

std::unique_ptr<Notification> Notifications::createNotification (int id)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    const auto it = creators.find (id);
    if (it == creators.end() || ! it->second)
        return nullptr;
    return it->second();
}

void Notifications::setCreator (int id, Creator creator)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    creators[id] = std::move (creator);
}

void Notifications::show (int id)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    const bool shown = std::any_of (active.begin(), active.end(), [id] (const auto& n) { return n->id == id; });
    if (! shown)
    {
        auto n = createNotification (id);
        if (n == nullptr)
            return;
        active.push_back (std::move (n));
    }
    sortAndNotify();
}

void Notifications::hide (int id)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    const auto it = std::find_if (active.begin(), active.end(), [id] (const auto& n) { return n->id == id; });
    if (it == active.end())
        return;
    active.erase (it);
    sortAndNotify();
}

void Notifications::sortAndNotify()
{
    // A stable insertion sort: the list is short, and notifications of one
    // order keep the order they came in (the library's stable sort takes a
    // buffer of its own through a function newer compilers call deprecated).
    const auto byOrder = [] (const auto& a, const auto& b) { return a->order < b->order; };
    for (auto it = active.begin(); it != active.end(); ++it)
        std::rotate (std::upper_bound (active.begin(), it, *it, byOrder), it, std::next (it));
    call (&NotificationsListener::notificationsChanged);
}
} // namespace lullspan
