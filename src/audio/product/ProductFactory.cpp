/*
 * Defines the product's factory: its product info and the services it registers in the shared,
 * audio and message domains. Later lookups depend on what is registered here. The processor
 * fetches AllPorts under AllPortsBase, the smoother processor under its abstract type, and
 * SharedObjects from the shared domain.
 */
#include "audio/product/ProductFactory.h"

#include "audio/filters/FilterAudioMath.h"
#include "audio/math/AudioMath.h"
#include "audio/mix/BypassProcessor.h"
#include "audio/routine/AllPorts.h"
#include "audio/routine/SharedObjects.h"
#include "audio/smoothing/ValueSmootherProcessor.h"
#include "core/documents/loaders/PluginStateTransmitter.h"
#include "core/notifications/Notifications.h"
#include "core/product/ProductInfo.h"
#include "online/ProductInformationProvider.h"
#include "online/SystemInformationService.h"
#include "product/state/values/ParameterQuantification.h"

namespace lullspan
{
namespace
{
ProductInfo makeProductInfo()
{
    return createProductInfo (nullptr, 0,
                              &ParameterQuantification::Provider<ParameterQuantification::Legacy>::getInstance());
}
} // namespace

ProductFactory::ProductFactory() : AbstractProductFactory (makeProductInfo())
{
}

ProductFactory::~ProductFactory() = default;

void ProductFactory::addSharedServices()
{
    constexpr auto shared = ServiceDomain::Shared;
    const ServiceProvider& services = registry();
    // AudioMath must already be in the shared domain, because the services below are built over
    // it.
    auto& audioMath = *getService<AudioMath> (shared);

    // Web requests and web links describe the product through it.
    registerProductInformationProvider (services);
    addService (shared, std::make_unique<SystemInformationService> (services, audioMath));
    addService (shared, std::make_unique<SharedObjects>());
    // Its default request is the record after the embedded bank's header.
    PluginStateTransmitter::create (services);
    addService (shared, std::make_unique<FilterAudioMath> (audioMath));
}

void ProductFactory::addAudioServices()
{
    constexpr auto audio = ServiceDomain::Audio;
    const ServiceProvider& services = registry();
    // This factory's createState makes PluginState objects, and the cast relies on that.
    auto& state = static_cast<PluginState&> (*getService<PluginStateBase> (audio));

    // The ports are registered under the base type and its name so that getService<AllPortsBase>
    // finds them; they bind to the state's mix and split values.
    addService<AllPortsBase> (audio, std::make_unique<AllPorts> (state.mix, state.splitLow, state.splitHigh), "AllPortsBase");
    addService<AbstractValueSmootherProcessor> (audio, std::make_unique<ValueSmootherProcessor> (services),
                                                "AbstractValueSmootherProcessor");
    addService (audio, std::make_unique<BypassProcessor> (services, *getService<AudioMath> (ServiceDomain::Shared)));
}

void ProductFactory::addMessageServices()
{
    // Registered under Notifications, so lookups by the base type find the product's own
    // notifications.
    addService<Notifications> (ServiceDomain::Message, std::make_unique<ProductNotifications> (registry()), "Notifications");
}
} // namespace lullspan
