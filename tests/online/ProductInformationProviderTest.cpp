/*
 * Checks the product description sent with web requests: the full information map with its eight
 * fixed keys, the three parameters added to web links, a single shared registration of the
 * provider, and the wrapper-type names looked up by index. Both getters are expected to build
 * their map once and return the same object on later calls.
 */
#include "online/PlatformDescription.h"
#include "online/ProductInformationProvider.h"
#include "online/WebThread.h"

#include <gtest/gtest.h>

namespace lullspan::ProductInformationProviderTest
{
namespace
{
TEST (ProductInformationProvider, DescribesTheProductForWebRequests)
{
    ProductInformationProvider provider;
    const auto& information = provider.getProductInformation();

    juce::StringArray names;
    for (const auto& entry : information)
        names.add (entry.first);
    // The expected names are in alphabetical order, so iteration is expected to follow key order.
    EXPECT_EQ (names, juce::StringArray ({ "architecture", "buildhash", "host", "hostfile", "product", "system", "version", "wrapper" }));

    EXPECT_EQ (information.at ("product"), juce::String ("Lullspan"));
    EXPECT_EQ (information.at ("version"), juce::String ("1.1.12"));
    EXPECT_TRUE (information.at ("system").startsWith ("Linux "));
    EXPECT_TRUE (information.at ("architecture").startsWith ("Linux "));
    // The build hash is shortened to ten lowercase hex digits.
    EXPECT_EQ (information.at ("buildhash").length(), 10);
    EXPECT_TRUE (information.at ("buildhash").containsOnly ("0123456789abcdef"));
    // With no host loading the test, host and wrapper fall back to 'Unknown' and 'Undefined'.
    EXPECT_EQ (information.at ("host"), juce::String ("Unknown"));
    EXPECT_EQ (information.at ("wrapper"), juce::String ("Undefined"));

    // Built once, then the same map.
    EXPECT_EQ (&provider.getProductInformation(), &information);
}

TEST (ProductInformationProvider, WebLinksCarryProductSystemAndVersion)
{
    ProductInformationProvider provider;
    const auto& parameters = provider.getWebLinkParameters();

    ASSERT_EQ (parameters.size(), 3u);
    EXPECT_EQ (parameters.at ("product"), juce::String ("Lullspan"));
    EXPECT_EQ (parameters.at ("system"), getOperatingSystemText());
    EXPECT_EQ (parameters.at ("version"), juce::String ("1.1.12"));
    EXPECT_EQ (&provider.getWebLinkParameters(), &parameters);

    // The existing 'topic' query stays first and the three parameters follow in key order; the
    // system text is escaped, so its space becomes %20.
    const auto url = WebThread::addParametersToUrl (juce::URL ("https://example.invalid/help?topic=zoom"), parameters, {}, {});
    EXPECT_EQ (url.toString (true),
               "https://example.invalid/help?topic=zoom&product=Lullspan&system="
                   + juce::URL::addEscapeChars (getOperatingSystemText(), true) + "&version=1.1.12");
    EXPECT_TRUE (url.toString (true).contains ("system=Linux%20"));
}

TEST (ProductInformationProvider, IsRegisteredOnceInTheSharedDomain)
{
    ServiceProvider services;
    // The second call returns the provider already registered in the shared domain instead of
    // adding another.
    auto& first = registerProductInformationProvider (services);
    auto& second = registerProductInformationProvider (services);

    EXPECT_EQ (&first, &second);
    EXPECT_EQ (services.findService<ProductInformationProvider> (ServiceDomain::Shared, "ProductInformationProvider"), &first);
}

TEST (PlatformDescription, NamesWrapperTypesByIndex)
{
    const char* names[] = { "Undefined", "VST", "VST3", "AU", "AUv3", "AAX", "Standalone", "Unity", "LV2" };
    // Index 0 is 'Undefined'; any index outside 0 to 8 gives empty text, not a fallback name.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (getWrapperTypeName (i), juce::String (names[i]));
    EXPECT_EQ (getWrapperTypeName (9), juce::String());
    EXPECT_EQ (getWrapperTypeName (-1), juce::String());
}
} // namespace
} // namespace lullspan::ProductInformationProviderTest
