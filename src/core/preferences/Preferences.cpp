/*
 * Static wrappers that forward one preference key's text to the store for the given application
 * id; an instance keeps only the product description whose bundle identifier callers pass in.
 */
#include "core/preferences/Preferences.h"

#include "core/preferences/PreferenceStore.h"

namespace lullspan
{
Preferences::Preferences (const ServiceProvider& serviceProvider, const ProductInfo& info)
    : ServiceProviderCarrier (serviceProvider), productInfo (&info)
{
}

juce::String Preferences::readString (const juce::String& applicationId, const PreferenceKey& key)
{
    return PreferenceStore::forApplication (applicationId).read (key.key);
}

bool Preferences::writeString (const juce::String& applicationId, const PreferenceKey& key, const juce::String& value)
{
    return PreferenceStore::forApplication (applicationId).write (key.key, value);
}
} // namespace lullspan
