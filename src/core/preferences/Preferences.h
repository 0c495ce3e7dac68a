#pragma once

#include "core/preferences/PreferenceKey.h"
#include "core/product/ProductInfo.h"
#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"

#include <juce_core/juce_core.h>

namespace lullspan
{
// The shared-domain service "Preferences": reads and writes per-user text
// values under preference keys. All values of the product live in the
// preference domain named by its bundle identifier; callers take that id
// from the service's product description and pass it to the two static
// operations, which keep nothing between calls.
//
// Values are texts: numbers as decimal text, flags "Y" and "N". A key that
// holds no value reads as the empty text. Every write reaches the file before
// it returns, and the values are shared by all instances of the product in
// all processes of the user.
class Preferences : public ServiceProviderCarrier, public Service
{
public:
    Preferences (const ServiceProvider& serviceProvider, const ProductInfo& info);

    static juce::String readString (const juce::String& applicationId, const PreferenceKey& key);

    // True when the value was stored; false (nothing changed) when the store
    // could not be written.
    static bool writeString (const juce::String& applicationId, const PreferenceKey& key, const juce::String& value);

    const ProductInfo& getProductInfo() const noexcept { return *productInfo; }
    const juce::String& getApplicationId() const noexcept { return productInfo->bundleIdentifier; }

private:
    const ProductInfo* productInfo;
};
} // namespace lullspan
