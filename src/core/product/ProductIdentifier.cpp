/*
 * Builds the compact product identifier from a name and a version; getProductIdentifier applies it
 * to this product's constants.
 */
#include "core/product/ProductIdentifier.h"

#include "core/product/ProductConstants.h"

namespace lullspan
{
juce::String makeProductIdentifier (const juce::String& name, const juce::String& version)
{
    auto identifier = name.trimCharactersAtEnd ("0123456789 ").removeCharacters (" ");

    const auto dot = version.indexOfChar ('.');
    // Without a dot the whole version is the major. For example, "Foo 2" with "2.0" gives "Foo2".
    const auto major = dot < 0 ? version : version.substring (0, dot);

    if (major != "1")
        identifier << major;

    return identifier;
}

juce::String getProductIdentifier()
{
    return makeProductIdentifier (productName, productVersion);
}
} // namespace lullspan
