#pragma once

#include "core/services/Deletable.h"
#include "core/services/Service.h"
#include "core/services/ServiceDomain.h"
#include "core/services/ServiceName.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace lullspan
{
// Handle to one instance's service registry. Copies share the registry; the
// registry is destroyed with its last handle, closing the editor, message,
// audio and shared domains in that order.
//
// The registry takes no lock: registrations, lookups and closes happen on the
// thread that builds and destroys the instance. Other threads only use the
// pointers that were looked up before.
class ServiceProvider : public Deletable
{
public:
    using ServiceCallback = std::function<void (Service&)>;

    // Interned names hash on the address of their pooled text.
    struct IdentifierHash
    {
        std::size_t operator() (const juce::Identifier& id) const noexcept
        {
            return std::hash<const void*>() (id.getCharPointer().getAddress());
        }
    };

    struct Entry
    {
        Service* service = nullptr;           // current registration, null after a close
        std::shared_ptr<Service> owner;       // owns the current service when registered as owned
        std::vector<ServiceCallback> pendingListeners;
    };

    // One registration, in registration order. It keeps its own owner so that
    // a service replaced under the same name stays alive (others may still
    // point to it) until the close walk reaches this position.
    struct Registration
    {
        Entry* entry = nullptr;
        Service* service = nullptr;
        std::shared_ptr<Service> owner;
    };

    struct DomainTable
    {
        bool closing = false;
        std::unordered_map<juce::Identifier, Entry, IdentifierHash> entries;
        std::list<Registration> registrations;

        DomainTable() { entries.max_load_factor (1.0f); }
    };

    class Data
    {
    public:
        Data() = default;
        ~Data();

        Data (const Data&) = delete;
        Data& operator= (const Data&) = delete;

        Service* find (ServiceDomain domain, const juce::Identifier& name) const;
        void add (ServiceDomain domain, const juce::Identifier& name, Service& service, std::shared_ptr<Service> owner);
        void addListener (ServiceDomain domain, const juce::Identifier& name, ServiceCallback callback);
        void remove (ServiceDomain domain, const juce::Identifier& name, Service& service);
        void closeLevel (ServiceDomain domain);
        bool isClosing (ServiceDomain domain) const;
        int countRegistrations (ServiceDomain domain) const;
        juce::StringArray registrationNames (ServiceDomain domain) const;

    private:
        DomainTable& table (ServiceDomain domain);
        const DomainTable* tableOrNull (ServiceDomain domain) const;

        std::array<DomainTable, serviceDomainCount> tables;
    };

    // A handle with a registry of its own (new and empty).
    ServiceProvider();
    ServiceProvider (const ServiceProvider&) = default;
    ServiceProvider& operator= (const ServiceProvider&) = default;
    ~ServiceProvider() override = default;

    bool sharesRegistryWith (const ServiceProvider& other) const noexcept { return data == other.data; }

    // The registered T. The service must be registered; a missing one is a
    // programming error and ends the process with a message naming it.
    template <typename T>
    T* getService (ServiceDomain domain, const juce::Identifier& name = serviceName<T>()) const
    {
        Service* s = data->find (domain, name);
        if (s == nullptr)
            failMissing (domain, name);
        return static_cast<T*> (s);
    }

    // The registered T, or null when none is registered under the name.
    template <typename T>
    T* findService (ServiceDomain domain, const juce::Identifier& name = serviceName<T>()) const
    {
        return static_cast<T*> (data->find (domain, name));
    }

    // Registers T as owned: the registry destroys it when the domain closes.
    template <typename T>
    T& addService (ServiceDomain domain, std::unique_ptr<T> service, const juce::Identifier& name = serviceName<T>()) const
    {
        static_assert (std::is_base_of_v<Service, T>, "services derive from Service");
        jassert (service != nullptr);
        T& ref = *service;
        std::shared_ptr<Service> owner (static_cast<Service*> (service.release()));
        data->add (domain, name, ref, std::move (owner));
        return ref;
    }

    // Registers T without ownership; the caller lets it outlive the domain's close.
    template <typename T>
    T& addServiceRef (ServiceDomain domain, T& service, const juce::Identifier& name = serviceName<T>()) const
    {
        static_assert (std::is_base_of_v<Service, T>, "services derive from Service");
        data->add (domain, name, service, nullptr);
        return service;
    }

    // Calls back as soon as a service of the name is registered in the domain
    // (at once, on this thread, when one is registered already).
    template <typename T, typename Callback>
    void addServiceListener (ServiceDomain domain, const juce::Identifier& name, Callback&& callback) const
    {
        data->addListener (domain, name,
                           [cb = std::function<void (T&)> (std::forward<Callback> (callback))] (Service& s)
                           { cb (static_cast<T&> (s)); });
    }

    template <typename T, typename Callback>
    void addServiceListener (ServiceDomain domain, Callback&& callback) const
    {
        addServiceListener<T> (domain, serviceName<T>(), std::forward<Callback> (callback));
    }

    // Stores the service's address into target once it is registered, then
    // calls the optional callback.
    template <typename T>
    void fillServiceDelayed (T*& target, ServiceDomain domain, const juce::Identifier& name,
                             std::function<void (T&)> callback = {}) const
    {
        T** slot = &target;
        addServiceListener<T> (domain, name,
                               [slot, cb = std::move (callback)] (T& s)
                               {
                                   *slot = &s;
                                   if (cb)
                                       cb (s);
                               });
    }

    template <typename T>
    void fillServiceDelayed (T*& target, ServiceDomain domain, std::function<void (T&)> callback = {}) const
    {
        fillServiceDelayed<T> (target, domain, serviceName<T>(), std::move (callback));
    }

    // Takes back the registrations of this very service under the name (a
    // registration made by reference that its owner ends, e.g. in its
    // destructor). Lookups then find the newest remaining registration of the
    // name, or none. The registry's ownership of an owned service ends with
    // its registration, which destroys it; removing a service that is not
    // registered under the name changes nothing.
    template <typename T>
    void removeService (ServiceDomain domain, T& service, const juce::Identifier& name = serviceName<T>()) const
    {
        static_assert (std::is_base_of_v<Service, T>, "services derive from Service");
        data->remove (domain, name, service);
    }

    // Destroys the domain's services, newest first, and empties it.
    void closeLevel (ServiceDomain domain) const { data->closeLevel (domain); }

    bool isClosing (ServiceDomain domain) const { return data->isClosing (domain); }

    // Number of registrations (not names) currently held by the domain.
    int getRegistrationCount (ServiceDomain domain) const { return data->countRegistrations (domain); }

    // The names of the domain's registrations, oldest first.
    juce::StringArray getRegistrationNames (ServiceDomain domain) const { return data->registrationNames (domain); }

private:
    [[noreturn]] static void failMissing (ServiceDomain domain, const juce::Identifier& name);

    std::shared_ptr<Data> data;
};
} // namespace lullspan
