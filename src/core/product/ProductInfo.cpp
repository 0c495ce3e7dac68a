/*
 * Fills this product's description from its fixed constants and from the icons and quantisation
 * the caller supplies.
 */
#include "core/product/ProductInfo.h"

#include "core/product/ProductConstants.h"

namespace lullspan
{
ProductInfo createProductInfo (const EmbeddedResource* icons, int iconCount,
                               const AbstractQuantification* quantification)
{
    ProductInfo info;
    info.parameterCount = 48;
    info.productName = productName;
    info.bundleIdentifier = productBundleIdentifier;
    info.defaultWidth = 500;
    info.defaultHeight = 335;
    info.versionSuffix = {};
    info.updateUrl = juce::String ("https://brackwater.de/update?product=lullspan&version=") + productVersion;
    info.tutorialsUrl = "https://brackwater.de/lullspan-tutorials";
    info.icons = icons;
    // A null icon array forces the count to zero, so readers never index an absent array with a
    // nonzero count.
    info.iconCount = icons != nullptr ? iconCount : 0;
    info.quantification = quantification;
    return info;
}
} // namespace lullspan
