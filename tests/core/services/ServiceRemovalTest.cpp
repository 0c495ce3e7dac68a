/*
 * Tests how ServiceProvider removes registrations. References registered under the same domain and
 * name stack, so the newest is found, and removing it brings back the older one. A service may
 * remove itself from its own destructor without leaving anything that blocks later registrations
 * or listeners. Removing an owned service destroys it once, while removals naming an unregistered
 * object or the wrong domain leave it in place.
 */
#include "core/services/ServiceProvider.h"

#include <gtest/gtest.h>

namespace lullspan::ServiceRemovalTest
{
namespace
{
// Counts its own destruction through the optional counter, so a test can see whether the provider
// destroyed an owned instance; with no counter it is a plain service.
struct Probe : Service
{
    explicit Probe (int* counter = nullptr) : destroyed (counter) {}
    ~Probe() override
    {
        if (destroyed != nullptr)
            ++*destroyed;
    }
    int* destroyed;
};

// Builds one Identifier on the first call and returns that same object after, so every
// registration and lookup here uses one name.
const juce::Identifier& probeName()
{
    static const juce::Identifier name ("Probe");
    return name;
}

TEST (ServiceRemoval, ARemovedReferenceIsNoLongerFoundAndAnOlderOneReturns)
{
    ServiceProvider provider;
    Probe older, newer;
    provider.addServiceRef (ServiceDomain::Shared, older, probeName());
    provider.addServiceRef (ServiceDomain::Shared, newer, probeName());
    EXPECT_EQ (provider.findService<Probe> (ServiceDomain::Shared, probeName()), &newer);

    // Removing the newer reference drops the count from 2 to 1, and the lookup falls back to the
    // older registration.
    provider.removeService (ServiceDomain::Shared, newer, probeName());
    EXPECT_EQ (provider.findService<Probe> (ServiceDomain::Shared, probeName()), &older);
    EXPECT_EQ (provider.getRegistrationCount (ServiceDomain::Shared), 1);

    provider.removeService (ServiceDomain::Shared, older, probeName());
    EXPECT_EQ (provider.findService<Probe> (ServiceDomain::Shared, probeName()), nullptr);
    EXPECT_EQ (provider.getRegistrationCount (ServiceDomain::Shared), 0);
}

TEST (ServiceRemoval, RemovingFromTheServicesOwnDestructorLeavesNothingBehind)
{
    struct SelfRemoving : Service
    {
        explicit SelfRemoving (ServiceProvider& p) : provider (p) { provider.addServiceRef (ServiceDomain::Shared, *this, probeName()); }
        // Removal runs while the object is being destroyed, so the provider must forget the
        // reference during the destructor; the lookup after the block checks that nothing is left.
        ~SelfRemoving() override { provider.removeService (ServiceDomain::Shared, *this, probeName()); }
        ServiceProvider& provider;
    };

    ServiceProvider provider;
    {
        SelfRemoving s (provider);
        EXPECT_EQ (provider.findService<SelfRemoving> (ServiceDomain::Shared, probeName()), &s);
    }
    EXPECT_EQ (provider.findService<SelfRemoving> (ServiceDomain::Shared, probeName()), nullptr);

    // A new registration of the name and a listener still work.
    Probe later;
    Probe* heard = nullptr;
    // The listener is added before the service, so its call proves that addServiceRef still
    // informs listeners of this name after the earlier self-removal.
    provider.addServiceListener<Probe> (ServiceDomain::Shared, probeName(), [&heard] (Probe& p) { heard = &p; });
    provider.addServiceRef (ServiceDomain::Shared, later, probeName());
    EXPECT_EQ (heard, &later);
}

TEST (ServiceRemoval, RemovingAnOwnedServiceEndsItAndAnUnknownServiceChangesNothing)
{
    ServiceProvider provider;
    int destroyed = 0;
    auto& owned = provider.addService (ServiceDomain::Audio, std::make_unique<Probe> (&destroyed), probeName());

    Probe stranger;
    // Neither call matches: stranger was never registered, and owned lives in the Audio domain,
    // not Message, so destroyed stays 0.
    provider.removeService (ServiceDomain::Audio, stranger, probeName());
    provider.removeService (ServiceDomain::Message, owned, probeName());
    EXPECT_EQ (destroyed, 0);
    EXPECT_EQ (provider.findService<Probe> (ServiceDomain::Audio, probeName()), &owned);

    provider.removeService (ServiceDomain::Audio, owned, probeName());
    EXPECT_EQ (destroyed, 1);
    EXPECT_EQ (provider.findService<Probe> (ServiceDomain::Audio, probeName()), nullptr);
    // Closing the level after the removal must not destroy the probe a second time, so the counter
    // stays at 1.
    provider.closeLevel (ServiceDomain::Audio);
    EXPECT_EQ (destroyed, 1);
}
} // namespace
} // namespace lullspan::ServiceRemovalTest
