/*
 * Builds the two parameter maps on first request through the virtual describe methods, each
 * guarded by its own once_flag. After that it returns the same stored map. The free function gives
 * the shared domain exactly one provider.
 */
#include "online/ProductInformationProvider.h"

#include "core/product/ProductConstants.h"
#include "core/product/ProductIdentifier.h"
#include "online/BuildInfo.h"
#include "online/PlatformDescription.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullspan
{
const WebParameters& ProductInformationProvider::getProductInformation()
{
    // call_once makes a first call from the worker thread and one from the message thread build
    // the map only once. It also makes every caller wait until the map is built. If
    // describeProduct throws, the flag stays unset and a later call tries again.
    std::call_once (productInformationOnce, [this] { productInformation = describeProduct(); });
    return productInformation;
}

const WebParameters& ProductInformationProvider::getWebLinkParameters()
{
    std::call_once (webLinkOnce, [this] { webLinkParameters = describeWebLink(); });
    return webLinkParameters;
}

WebParameters ProductInformationProvider::describeProduct() const
{
    const auto hostFile = juce::File::getSpecialLocation (juce::File::hostApplicationPath);

    return {
        { "architecture", getArchitectureText() },
        { "buildhash", getBuildHash().substring (0, 10) },
        { "host", juce::PluginHostType().getHostDescription() },
        { "hostfile", hostFile.getFileName() },
        { "product", getProductIdentifier() },
        { "system", getOperatingSystemText() },
        { "version", productVersion },
        { "wrapper", getWrapperTypeName ((int) juce::PluginHostType::getPluginLoadedAs()) },
    };
}

WebParameters ProductInformationProvider::describeWebLink() const
{
    return {
        { "product", getProductIdentifier() },
        { "system", getOperatingSystemText() },
        { "version", productVersion },
    };
}

ProductInformationProvider& registerProductInformationProvider (const ServiceProvider& provider)
{
    // A second registration returns the provider already there instead of adding a duplicate.
    if (auto* existing = provider.findService<ProductInformationProvider> (ServiceDomain::Shared))
        return *existing;

    return provider.addService (ServiceDomain::Shared, std::make_unique<ProductInformationProvider>());
}
} // namespace lullspan
