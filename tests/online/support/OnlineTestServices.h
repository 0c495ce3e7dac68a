#pragma once

#include "core/events/AbstractEventDispatcher.h"
#include "core/events/EventFactory.h"
#include "core/preferences/ScopedConfigFolder.h"
#include "core/product/ProductInfo.h"
#include "core/services/ServiceProvider.h"

#include <mutex>
#include <vector>

namespace lullspan::test
{
// An event factory that records what is posted instead of queueing it.
class RecordingEventFactory : public EventFactory
{
public:
    struct Posted
    {
        int kind;
        int id;
        juce::String text;
    };

    explicit RecordingEventFactory (AbstractEventDispatcher& dispatcher) : EventFactory (dispatcher) {}

    using EventFactory::post;

    void post (const Event& event, LinkableTaskFactory*) override
    {
        const std::lock_guard<std::mutex> lock (postedMutex);
        posted.push_back ({ event.kind, event.id, event.text() });
    }

    std::vector<Posted> getPosted() const
    {
        const std::lock_guard<std::mutex> lock (postedMutex);
        return posted;
    }

private:
    mutable std::mutex postedMutex;
    std::vector<Posted> posted;
};

// The shared-domain services that the online services look up: an event
// dispatcher and factory, the worker handler and the preferences (in a
// temporary configuration folder), plus the user texts the web requests
// report. The product-information provider is added on request.
class OnlineTestServices
{
public:
    OnlineTestServices();
    ~OnlineTestServices();

    void addProductInformationProvider();

    const ServiceProvider& getProvider() const noexcept { return provider; }
    RecordingEventFactory& getEvents() noexcept { return *events; }
    const juce::String& getApplicationId() const noexcept { return productInfo.bundleIdentifier; }

    // The test texts of the web requests' errors.
    static juce::String text (const char* id);
    static void useTestTexts();

private:
    ScopedConfigFolder config;
    ProductInfo productInfo;
    ServiceProvider provider;
    RecordingEventFactory* events = nullptr;
};
} // namespace lullspan::test
