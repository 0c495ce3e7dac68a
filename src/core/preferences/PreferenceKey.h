#pragma once

#include "core/product/ProductConstants.h"

#include <juce_core/juce_core.h>

namespace lullspan
{
// A named per-user setting. The key text is what the preference store files
// the value under.
class PreferenceKey
{
public:
    explicit PreferenceKey (juce::String keyText) : key (std::move (keyText)) {}
    virtual ~PreferenceKey() = default;

    const juce::String key;
};

// A key that belongs to one version of the product: its text is the base
// text followed directly by the version, so another version of the product
// neither sees nor overwrites the value.
class PreferenceKeyWithVersion : public PreferenceKey
{
public:
    explicit PreferenceKeyWithVersion (const juce::String& baseText)
        : PreferenceKey (baseText + productVersion)
    {
    }
};
} // namespace lullspan
