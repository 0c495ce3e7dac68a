#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
struct EmbeddedResource;
class AbstractQuantification;

// The product description: what the framework asks of the product besides
// its services and state. Held by the product factory and handed out by
// reference.
struct ProductInfo
{
    int parameterCount = 0;
    juce::String productName;
    juce::String bundleIdentifier;
    int defaultWidth = 0;
    int defaultHeight = 0;
    juce::String versionSuffix;
    juce::String updateUrl;
    juce::String tutorialsUrl;
    const EmbeddedResource* icons = nullptr;
    int iconCount = 0;
    const AbstractQuantification* quantification = nullptr;
};

// This product's description. The icon records and the quantisation rule
// live with the product's resources and parameter state; the caller passes
// them in (tests may leave them empty).
ProductInfo createProductInfo (const EmbeddedResource* icons = nullptr,
                               int iconCount = 0,
                               const AbstractQuantification* quantification = nullptr);
} // namespace lullspan
