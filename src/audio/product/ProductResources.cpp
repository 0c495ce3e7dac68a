#include "audio/product/ProductResources.h"

#include "core/product/FactoryBank.h"
#include "texts/BuiltInTexts.h"

namespace lullspan::ProductResources
{
// The bytes belong to the libraries that embed them (core the bank, texts
// the texts file); these are the product's names for them.
const EmbeddedResource& vstBank()
{
    return FactoryBank::record();
}

// Made once, on first use, and never changed.
const EmbeddedResource& texts()
{
    static const EmbeddedResource record { "texts.txt", BuiltInTexts::data(), static_cast<int> (BuiltInTexts::size()) };
    return record;
}
} // namespace lullspan::ProductResources
