#include "ui/attributes/kinds/BoxAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& BoxAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("Box");
    return registry;
}

const AttributeRegistry& BoxAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const ColourAttribute BoxAttributes::BACK (attributeRegistry(), "BACK", 1);
const CornersAttribute BoxAttributes::CORNERS (attributeRegistry(), "CORNERS");
} // namespace lullspan
