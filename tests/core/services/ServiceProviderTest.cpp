/*
 * Tests ServiceProvider, a registry of services kept per ServiceDomain and looked up by type and
 * an optional name. Probe writes its destruction into a Journal and can, at that moment, look up
 * two other names. This shows which registrations were still alive. The tests cover owned and
 * referenced registrations, copies sharing one registry, listeners waiting for a first
 * registration and delayed pointer filling. They also cover closing a domain newest first,
 * replacing and removing registrations, the domain order when the last handle goes, and a
 * DestructionService running first at close.
 */
#include "core/services/DestructionService.h"
#include "core/services/ServiceProvider.h"
#include "core/services/ServiceProviderCarrier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lullspan::ServiceProviderTest
{
namespace
{
struct Journal
{
    std::vector<std::string> lines;
};

// Records its destruction and, optionally, what it could still look up then.
struct Probe : Service
{
    // The provider and the two names are optional. Without them the destructor records only its
    // own name.
    Probe (Journal& j, std::string n, const ServiceProvider* p = nullptr,
           juce::Identifier olderName = {}, juce::Identifier newerName = {})
        : journal (j), name (std::move (n)), provider (p), older (olderName), newer (newerName)
    {
    }

    ~Probe() override
    {
        std::string line = "~" + name;
        // Lookups are made in the Audio domain only, where the close-order test registers these
        // probes. An empty identifier skips the lookup.
        if (provider != nullptr && older.isValid())
            line += provider->findService<Probe> (ServiceDomain::Audio, older) != nullptr ? " older:alive" : " older:gone";
        if (provider != nullptr && newer.isValid())
            line += provider->findService<Probe> (ServiceDomain::Audio, newer) != nullptr ? " newer:alive" : " newer:gone";
        journal.lines.push_back (line);
    }

    Journal& journal;
    std::string name;
    const ServiceProvider* provider;
    juce::Identifier older, newer;
};

struct OtherService : Service
{
    // A fixed value lets the carrier test confirm it reached this very object.
    int value = 7;
};

TEST (ServiceName, IsTheUnqualifiedClassName)
{
    EXPECT_EQ (serviceName<OtherService>().toString(), "OtherService");
    EXPECT_EQ (serviceName<DestructionService>().toString(), "DestructionService");
    // Created once per type: the same interned text.
    EXPECT_EQ (serviceName<OtherService>().getCharPointer().getAddress(),
               juce::Identifier ("OtherService").getCharPointer().getAddress());
}

TEST (ServiceProvider, RegistersAndLooksUpByTypeAndName)
{
    ServiceProvider provider;
    OtherService referenced;
    // Registered without a name, and the test keeps ownership. The unnamed getService below finds
    // it.
    provider.addServiceRef (ServiceDomain::Shared, referenced);
    // addService takes ownership and returns a reference to the stored object.
    auto& owned = provider.addService (ServiceDomain::Audio, std::make_unique<OtherService>(), "Named");

    EXPECT_EQ (provider.getService<OtherService> (ServiceDomain::Shared), &referenced);
    EXPECT_EQ (provider.getService<OtherService> (ServiceDomain::Audio, "Named"), &owned);
    // An unnamed lookup misses the object stored as Named, and the same name in another domain
    // misses too.
    EXPECT_EQ (provider.findService<OtherService> (ServiceDomain::Audio), nullptr);
    EXPECT_EQ (provider.findService<OtherService> (ServiceDomain::Message, "Named"), nullptr);

    // Copies share the registry; a fresh handle has its own.
    ServiceProvider copy = provider;
    EXPECT_TRUE (copy.sharesRegistryWith (provider));
    EXPECT_EQ (copy.getService<OtherService> (ServiceDomain::Audio, "Named"), &owned);
    EXPECT_EQ (ServiceProvider().findService<OtherService> (ServiceDomain::Shared), nullptr);
}

TEST (ServiceProviderDeathTest, MissingServiceFailsFastNamingIt)
{
    ServiceProvider provider;
    // getService aborts when nothing is registered. The death message must name both the type and
    // the domain.
    EXPECT_DEATH (provider.getService<OtherService> (ServiceDomain::Editor), "OtherService.*Editor");
}

TEST (ServiceProvider, PendingListenerRunsOnceAtFirstRegistration)
{
    ServiceProvider provider;
    int calls = 0;
    OtherService* seen = nullptr;
    // Nothing of this type is registered in Message yet, so the listener is kept waiting.
    provider.addServiceListener<OtherService> (ServiceDomain::Message, [&] (OtherService& s)
                                               {
                                                   ++calls;
                                                   seen = &s;
                                               });
    EXPECT_EQ (calls, 0);

    OtherService first, second;
    provider.addServiceRef (ServiceDomain::Message, first);
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (seen, &first);

    provider.addServiceRef (ServiceDomain::Message, second);
    // The listener was dropped after its one call, so the second registration does not call it.
    EXPECT_EQ (calls, 1);

    // A listener for a registered name runs at once and is not kept.
    provider.addServiceListener<OtherService> (ServiceDomain::Message, [&] (OtherService& s)
                                               {
                                                   ++calls;
                                                   seen = &s;
                                               });
    EXPECT_EQ (calls, 2);
    // It is handed the newest registration, which is second.
    EXPECT_EQ (seen, &second);
}

TEST (ServiceProvider, FillServiceDelayedStoresThenCallsBack)
{
    ServiceProvider provider;
    OtherService* target = nullptr;
    OtherService* inCallback = nullptr;
    // target is written before the callback runs, which is why the callback already sees the
    // service through it.
    provider.fillServiceDelayed<OtherService> (target, ServiceDomain::Editor, "Late",
                                               [&] (OtherService&) { inCallback = target; });
    OtherService* withoutCallback = nullptr;
    // Two targets wait on the same name, and the single registration below fills both.
    provider.fillServiceDelayed (withoutCallback, ServiceDomain::Editor, juce::Identifier ("Late"));

    OtherService s;
    provider.addServiceRef (ServiceDomain::Editor, s, "Late");
    EXPECT_EQ (target, &s);
    EXPECT_EQ (inCallback, &s);
    EXPECT_EQ (withoutCallback, &s);
}

TEST (ServiceProvider, CloseDestroysNewestFirstAndDestructorsSeeOlderServices)
{
    Journal journal;
    ServiceProvider provider;
    provider.addService (ServiceDomain::Audio, std::make_unique<Probe> (journal, "a"), "A");
    // When destroyed, b looks up A, registered before it, and C, registered after it.
    provider.addService (ServiceDomain::Audio, std::make_unique<Probe> (journal, "b", &provider, "A", "C"), "B");
    provider.addService (ServiceDomain::Audio, std::make_unique<Probe> (journal, "c"), "C");

    provider.closeLevel (ServiceDomain::Audio);
    // Destruction runs newest first: when b goes, A is still registered but C has already been
    // destroyed.
    EXPECT_EQ (journal.lines, (std::vector<std::string> { "~c", "~b older:alive newer:gone", "~a" }));
    // Closing removes every registration of the domain, so it can take new ones afterwards.
    EXPECT_EQ (provider.getRegistrationCount (ServiceDomain::Audio), 0);

    // The domain can be filled again under the same names.
    provider.addService (ServiceDomain::Audio, std::make_unique<Probe> (journal, "a2"), "A");
    EXPECT_NE (provider.findService<Probe> (ServiceDomain::Audio, "A"), nullptr);
}

TEST (ServiceProvider, ReplacedOwnedServiceLivesUntilItsPositionInTheCloseWalk)
{
    Journal journal;
    ServiceProvider provider;
    auto& first = provider.addService (ServiceDomain::Audio, std::make_unique<Probe> (journal, "first"), "X");
    provider.addService (ServiceDomain::Audio, std::make_unique<Probe> (journal, "middle"), "M");
    // Reusing name X hides the first service from lookups but does not destroy it.
    auto& second = provider.addService (ServiceDomain::Audio, std::make_unique<Probe> (journal, "second"), "X");

    EXPECT_EQ (provider.getService<Probe> (ServiceDomain::Audio, "X"), &second);
    EXPECT_TRUE (journal.lines.empty()); // others may still point to the first one
    EXPECT_EQ (first.name, "first");
    // The hidden registration still counts, so there are three.
    EXPECT_EQ (provider.getRegistrationCount (ServiceDomain::Audio), 3);

    provider.closeLevel (ServiceDomain::Audio);
    // The replaced service is destroyed at its own place in the newest-first walk, after middle.
    EXPECT_EQ (journal.lines, (std::vector<std::string> { "~second", "~middle", "~first" }));
}

TEST (ServiceProvider, ReferencedServiceIsOnlyForgotten)
{
    Journal journal;
    {
        Probe referenced (journal, "ref");
        ServiceProvider provider;
        provider.addServiceRef (ServiceDomain::Editor, referenced);
        // Closing only forgets a referenced service. Its destructor runs when this scope ends.
        provider.closeLevel (ServiceDomain::Editor);
        EXPECT_TRUE (journal.lines.empty());
        EXPECT_EQ (provider.findService<Probe> (ServiceDomain::Editor), nullptr);
    }
    EXPECT_EQ (journal.lines, std::vector<std::string> { "~ref" });
}

TEST (ServiceProvider, CloseDropsPendingListenersUncalled)
{
    ServiceProvider provider;
    int calls = 0;
    provider.addServiceListener<OtherService> (ServiceDomain::Editor, [&] (OtherService&) { ++calls; });
    // The close discards the pending listener, so the later registration calls nothing.
    provider.closeLevel (ServiceDomain::Editor);

    OtherService s;
    provider.addServiceRef (ServiceDomain::Editor, s);
    EXPECT_EQ (calls, 0);
}

TEST (ServiceProvider, LastHandleClosesEditorMessageAudioSharedInOrder)
{
    Journal journal;
    {
        ServiceProvider provider;
        // A second handle on the same registry, which keeps it open after provider is reassigned.
        ServiceProvider copy = provider;
        provider.addService (ServiceDomain::Shared, std::make_unique<Probe> (journal, "shared"), "S");
        provider.addService (ServiceDomain::Audio, std::make_unique<Probe> (journal, "audio"), "S");
        provider.addService (ServiceDomain::Message, std::make_unique<Probe> (journal, "message"), "S");
        provider.addService (ServiceDomain::Editor, std::make_unique<Probe> (journal, "editor"), "S");
        // Reassigning drops provider's handle to the registry but closes nothing while copy still
        // holds it.
        provider = ServiceProvider();
        EXPECT_TRUE (journal.lines.empty()); // the copy still holds the registry
    }
    // Destroying copy, the last handle, closes editor, message, audio and then shared.
    EXPECT_EQ (journal.lines, (std::vector<std::string> { "~editor", "~message", "~audio", "~shared" }));
}

TEST (ServiceProvider, DestructionServiceRunsFirstWhenRegisteredLast)
{
    Journal journal;
    ServiceProvider provider;
    provider.addService (ServiceDomain::Message, std::make_unique<Probe> (journal, "queue"), "Queue");
    // Registered after the queue, so the newest-first close runs its callback while the queue is
    // still registered.
    provider.addService (ServiceDomain::Message,
                         std::make_unique<DestructionService> ([&]
                                                               {
                                                                   const bool queueAlive = provider.findService<Probe> (ServiceDomain::Message, "Queue") != nullptr;
                                                                   journal.lines.push_back (queueAlive ? "shutdown queue:alive" : "shutdown");
                                                               }),
                         "MessageDomainDestructionService");
    provider.closeLevel (ServiceDomain::Message);
    EXPECT_EQ (journal.lines, (std::vector<std::string> { "shutdown queue:alive", "~queue" }));
}

TEST (ServiceProvider, RemoveServiceTakesBackOneRegistration)
{
    Journal journal;
    ServiceProvider provider;
    auto& older = provider.addService (ServiceDomain::Audio, std::make_unique<Probe> (journal, "older"), "X");
    Probe newer (journal, "newer");
    provider.addServiceRef (ServiceDomain::Audio, newer, "X");

    Probe stranger (journal, "stranger");
    // A service never registered under X is ignored, and the lookup still finds newer.
    provider.removeService (ServiceDomain::Audio, stranger, "X"); // not registered: nothing changes
    EXPECT_EQ (provider.getService<Probe> (ServiceDomain::Audio, "X"), &newer);

    // The newest remaining registration of the name is found again.
    provider.removeService (ServiceDomain::Audio, newer, "X");
    // Removing the newest registration uncovers the older one. newer was only referenced, so
    // nothing is destroyed.
    EXPECT_EQ (provider.getService<Probe> (ServiceDomain::Audio, "X"), &older);
    EXPECT_TRUE (journal.lines.empty());

    // Ending an owned registration destroys the service.
    provider.removeService (ServiceDomain::Audio, older, "X");
    EXPECT_EQ (journal.lines, std::vector<std::string> { "~older" });
    EXPECT_EQ (provider.findService<Probe> (ServiceDomain::Audio, "X"), nullptr);
    // No registration is left in Audio after both removals.
    EXPECT_EQ (provider.getRegistrationCount (ServiceDomain::Audio), 0);
}

TEST (ServiceProviderCarrier, ReachesTheOwnersRegistry)
{
    ServiceProvider provider;
    OtherService s;
    provider.addServiceRef (ServiceDomain::Shared, s);
    ServiceProviderCarrier carrier (provider);
    // Value 7 shows the carrier's provider reaches the same registry that holds s.
    EXPECT_EQ (carrier.getServiceProvider().getService<OtherService> (ServiceDomain::Shared)->value, 7);
}
} // namespace
} // namespace lullspan::ServiceProviderTest
