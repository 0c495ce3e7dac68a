/*
 * Keeps one iteration-safe list of responders per event id and delivers events through them, while
 * responders and dispatcher point at each other. Adding sets a responder's back pointer, so a
 * destroyed responder unregisters itself from every id. Destroying the dispatcher nulls every back
 * pointer first, so responders that outlive it do nothing. Empty lists are erased at once, and
 * erasing a list stops any delivery running over it.
 */
#include "core/events/AbstractEventDispatcher.h"

#include "core/services/ServiceProvider.h"

namespace lullspan
{
// Takes the dispatcher registered as a service in that domain of the provider.
EventResponder::EventResponder (const ServiceProvider& provider, ServiceDomain domain)
    : dispatcher (provider.getService<AbstractEventDispatcher> (domain))
{
}

EventResponder::EventResponder (AbstractEventDispatcher* eventDispatcher) noexcept : dispatcher (eventDispatcher)
{
}

EventResponder::~EventResponder()
{
    // Removes this responder from every id it was registered for.
    if (dispatcher != nullptr)
        dispatcher->removeResponder (this);
}

//==============================================================================
AbstractEventDispatcher::~AbstractEventDispatcher()
{
    // Responders that outlive the dispatcher must not call back into it from their own
    // destructors.
    for (auto& [id, list] : responders)
        list->forEach ([] (EventResponder* r) { r->dispatcher = nullptr; });

    // Destroying the lists ends deliveries that are running.
    responders.clear();
}

void AbstractEventDispatcher::addResponder (EventResponder* responder, int id)
{
    if (responder == nullptr)
        return;
    // A responder belongs to one dispatcher; adding it to a second would leave the first holding a
    // dangling pointer.
    jassert (responder->dispatcher == nullptr || responder->dispatcher == this);
    responder->dispatcher = this;

    // operator[] creates the entry for a new id, so the list is made on first use.
    auto& list = responders[id];
    if (list == nullptr)
        list = std::make_unique<ResponderList>();
    list->add (responder);
}

void AbstractEventDispatcher::removeResponder (EventResponder* responder, int id)
{
    const auto it = responders.find (id);
    if (it == responders.end())
        return;
    it->second->remove (responder);
    // Keeps getResponderCount and lookups free of empty lists.
    eraseIfEmpty (id);
}

void AbstractEventDispatcher::removeResponder (EventResponder* responder)
{
    for (auto it = responders.begin(); it != responders.end();)
    {
        it->second->remove (responder);
        if (it->second->isEmpty())
            it = responders.erase (it); // ends deliveries running over this list
        else
            ++it;
    }
}

void AbstractEventDispatcher::eraseIfEmpty (int id)
{
    const auto it = responders.find (id);
    if (it != responders.end() && it->second->isEmpty())
        responders.erase (it);
}

void AbstractEventDispatcher::deliver (const Event& event)
{
    const auto it = responders.find (event.id);
    if (it == responders.end())
        return;
    // The list may be destroyed during a call (its last responder left, or
    // the dispatcher went away); forEach then stops without touching it.
    it->second->forEach ([&event] (EventResponder* r) { r->handleEvent (event); });
}

int AbstractEventDispatcher::getResponderCount (int id) const
{
    const auto it = responders.find (id);
    // An id that never had responders, or lost its last one, counts 0.
    return it == responders.end() ? 0 : it->second->size();
}
} // namespace lullspan
