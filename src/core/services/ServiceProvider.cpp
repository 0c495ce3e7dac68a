/*
 * Keeps an instance's services in four domain tables held in a shared Data block. Each table maps
 * a name to its entry (current service, optional owner, listeners waiting for it) and lists every
 * registration in order. A name registered twice shadows the older service, which becomes current
 * again when the newer one is removed. The Data destructor closes the editor, message, audio and
 * shared domains in turn.
 */
#include "core/services/ServiceProvider.h"

#include <cstdio>
#include <cstdlib>

namespace lullspan
{
ServiceProvider::ServiceProvider() : data (std::make_shared<Data>())
{
}

// Never returns: the message goes to the debugger output and to stderr before abort.
void ServiceProvider::failMissing (ServiceDomain domain, const juce::Identifier& name)
{
    const auto text = "Service \"" + name.toString() + "\" is not registered in domain "
                      + serviceDomainName (domain);
    juce::Logger::outputDebugString (text);
    std::fprintf (stderr, "%s\n", text.toRawUTF8());
    std::abort();
}

//==============================================================================
ServiceProvider::Data::~Data()
{
    closeLevel (ServiceDomain::Editor);
    closeLevel (ServiceDomain::Message);
    closeLevel (ServiceDomain::Audio);
    closeLevel (ServiceDomain::Shared);
}

ServiceProvider::DomainTable& ServiceProvider::Data::table (ServiceDomain domain)
{
    jassert (isValidServiceDomain (domain));
    return tables[static_cast<std::size_t> (static_cast<int> (domain) & 3)];
}

const ServiceProvider::DomainTable* ServiceProvider::Data::tableOrNull (ServiceDomain domain) const
{
    if (! isValidServiceDomain (domain))
        return nullptr;
    return &tables[static_cast<std::size_t> (domain)];
}

// A name that has only waiting listeners has an entry with a null service, so it also reads as
// absent.
Service* ServiceProvider::Data::find (ServiceDomain domain, const juce::Identifier& name) const
{
    const auto* t = tableOrNull (domain);
    if (t == nullptr)
        return nullptr;
    const auto it = t->entries.find (name);
    return it == t->entries.end() ? nullptr : it->second.service;
}

void ServiceProvider::Data::add (ServiceDomain domain, const juce::Identifier& name, Service& service,
                                 std::shared_ptr<Service> owner)
{
    auto& t = table (domain);
    auto& entry = t.entries[name];

    // A repeated name moves the entry to the newest service; the older registration stays listed
    // so that remove can restore it.
    entry.service = &service;
    entry.owner = owner;
    t.registrations.push_back ({ &entry, &service, std::move (owner) });

    // Listeners may register further listeners or services; take the list
    // out first so that the entry is consistent while they run.
    auto listeners = std::move (entry.pendingListeners);
    entry.pendingListeners.clear();
    // Each waiting listener runs once with the new service and is then dropped.
    for (auto& listener : listeners)
        listener (service);
    while (! listeners.empty())
        listeners.pop_back();
}

void ServiceProvider::Data::addListener (ServiceDomain domain, const juce::Identifier& name, ServiceCallback callback)
{
    jassert (callback != nullptr);
    if (callback == nullptr)
        return;

    // The entry is made on first use, so a listener can wait for a service that is not registered
    // yet.
    auto& entry = table (domain).entries[name];
    if (entry.service != nullptr)
        callback (*entry.service);
    else
        entry.pendingListeners.push_back (std::move (callback));
}

void ServiceProvider::Data::remove (ServiceDomain domain, const juce::Identifier& name, Service& service)
{
    if (! isValidServiceDomain (domain))
        return;

    auto& t = table (domain);
    const auto found = t.entries.find (name);
    if (found == t.entries.end())
        return;
    Entry& entry = found->second;

    // Take the nodes out first: releasing an owned service may run its
    // destructor, which may use the registry again.
    std::vector<std::shared_ptr<Service>> released;
    for (auto it = t.registrations.begin(); it != t.registrations.end();)
    {
        // Every registration of this exact service under this name is removed, not only the
        // newest.
        if (it->entry == &entry && it->service == &service)
        {
            released.push_back (std::move (it->owner));
            it = t.registrations.erase (it);
        }
        else
        {
            ++it;
        }
    }

    if (entry.service == &service)
    {
        released.push_back (std::move (entry.owner));
        entry.owner.reset();
        entry.service = nullptr;
        // Falls back to the newest remaining registration of the name. With A and then B
        // registered under one name, removing B makes A current again; with none left, the entry
        // stays empty.
        for (auto it = t.registrations.rbegin(); it != t.registrations.rend(); ++it)
        {
            if (it->entry == &entry)
            {
                entry.service = it->service;
                entry.owner = it->owner;
                break;
            }
        }
    }

    // Owners are released only once the table is consistent, so a destructor that looks up
    // services sees the state after the removal.
    while (! released.empty())
        released.pop_back();
}

void ServiceProvider::Data::closeLevel (ServiceDomain domain)
{
    if (! isValidServiceDomain (domain))
        return;

    auto& t = table (domain);
    if (t.closing)
        return; // a destructor closing its own domain again

    t.closing = true;

    // Newest first. A registration is taken off the list before its service
    // is destroyed, and the entry still points to the service while its
    // destructor runs, so destructors see every older service of the domain.
    while (! t.registrations.empty())
    {
        auto node = std::move (t.registrations.back());
        t.registrations.pop_back();

        // The entry's owner is dropped first so that the node's owner can hold the last reference,
        // and the entry still points at the service while it is destroyed.
        if (node.entry->service == node.service)
            node.entry->owner.reset();
        node.owner.reset();

        if (node.entry->service == node.service)
            node.entry->service = nullptr;
    }

    // Pending listeners are dropped without being called.
    t.entries.clear();
    // Reset so that a later closeLevel of this domain runs again.
    t.closing = false;
}

bool ServiceProvider::Data::isClosing (ServiceDomain domain) const
{
    const auto* t = tableOrNull (domain);
    return t != nullptr && t->closing;
}

int ServiceProvider::Data::countRegistrations (ServiceDomain domain) const
{
    const auto* t = tableOrNull (domain);
    // Shadowed registrations count too, so the result can exceed the number of distinct names.
    return t == nullptr ? 0 : static_cast<int> (t->registrations.size());
}

juce::StringArray ServiceProvider::Data::registrationNames (ServiceDomain domain) const
{
    juce::StringArray names;
    const auto* t = tableOrNull (domain);
    if (t == nullptr)
        return names;
    // Yields one name per registration in registration order, so a name registered twice appears
    // twice.
    for (const auto& registration : t->registrations)
        for (const auto& [name, entry] : t->entries)
            if (&entry == registration.entry)
                names.add (name.toString());
    return names;
}
} // namespace lullspan
