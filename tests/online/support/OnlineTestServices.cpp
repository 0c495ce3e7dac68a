/*
 * Provides the shared-domain services that the online code looks up, and installs inline error
 * texts once per process so tests can compare the messages. The constructor registers the
 * dispatcher first, because the recording event factory is built on it, and keeps a pointer to
 * that factory for getEvents. It then adds the worker handler and the preferences, both built from
 * the provider. text looks an id up among the loaded text entries.
 */
#include "online/support/OnlineTestServices.h"

#include "core/preferences/Preferences.h"
#include "core/workers/WorkerHandler.h"
#include "online/ProductInformationProvider.h"
#include "texts/Texts.h"

namespace lullspan::test
{
namespace
{
// The error texts of the web requests, made distinct for the tests.
const char* const testTexts =
    "errorInternetNoConnection\n"
    "    No connection\n"
    "errorInternetConnectionTimeout\n"
    "    Connection timeout\n"
    "errorInternetConnectionBroken\n"
    "    Connection broken\n"
    "errorInternetProtocolError\n"
    "    Protocol error\n"
    "errorInternet404\n"
    "    Not found\n"
    "errorInternetServerError\n"
    "    Server said: {serverResponse}\n"
    "errorInternetUnknownError\n"
    "    Unknown error\n"
    "errorCouldNotCreateDirectory\n"
    "    Cannot create {directory}\n"
    "errorCouldNotCreateFile\n"
    "    Cannot write {file}\n";
} // namespace

void OnlineTestServices::useTestTexts()
{
    static std::once_flag once;
    // call_once makes repeated calls from constructors and from text load the source only once,
    // even across threads.
    std::call_once (once, [] { Texts::instance().setSource ({ TextSource::Inline, testTexts }, false); });
}

juce::String OnlineTestServices::text (const char* id)
{
    useTestTexts();
    for (auto* entry : Texts::instance().getEntries())
        if (entry->getId() == id)
            return entry->getText();
    // An unknown id gives an empty string.
    return {};
}

OnlineTestServices::OnlineTestServices() : productInfo (createProductInfo())
{
    useTestTexts();

    auto& dispatcher = provider.addService (ServiceDomain::Shared, std::make_unique<EventDispatcher>(), "AbstractEventDispatcher");
    events = &provider.addService (ServiceDomain::Shared, std::make_unique<RecordingEventFactory> (dispatcher), "EventFactory");
    provider.addService (ServiceDomain::Shared, std::make_unique<WorkerHandler> (provider), "WorkerHandler");
    provider.addService (ServiceDomain::Shared, std::make_unique<Preferences> (provider, productInfo), "Preferences");
}

OnlineTestServices::~OnlineTestServices() = default;

void OnlineTestServices::addProductInformationProvider()
{
    registerProductInformationProvider (provider);
}
} // namespace lullspan::test
