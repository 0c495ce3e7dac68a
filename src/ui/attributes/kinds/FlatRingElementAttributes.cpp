#include "ui/attributes/kinds/FlatRingElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& FlatRingElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("FlatRingElement");
    return registry;
}

const AttributeRegistry& FlatRingElementAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const ColourAttribute FlatRingElementAttributes::BACK (attributeRegistry(), "BACK", 0);
const ColourAttribute FlatRingElementAttributes::BACK_OVER (attributeRegistry(), "BACK_OVER", 0);
} // namespace lullspan
