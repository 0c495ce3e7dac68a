#include "ui/attributes/kinds/BackgroundElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& BackgroundElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("BackgroundElement");
    return registry;
}

const AttributeRegistry& BackgroundElementAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const ColourAttribute BackgroundElementAttributes::NORMAL (attributeRegistry(), "NORMAL", 1);
const ColourAttribute BackgroundElementAttributes::OVER (attributeRegistry(), "OVER", 1);
const ColourAttribute BackgroundElementAttributes::DOWN (attributeRegistry(), "DOWN", 1);
const ColourAttribute BackgroundElementAttributes::ON (attributeRegistry(), "ON", 1);
const ColourAttribute BackgroundElementAttributes::ON_OVER (attributeRegistry(), "ON_OVER", 1);
const ColourAttribute BackgroundElementAttributes::ON_DOWN (attributeRegistry(), "ON_DOWN", 1);
const ColourAttribute BackgroundElementAttributes::DISABLED (attributeRegistry(), "DISABLED", 1);
const CornersAttribute BackgroundElementAttributes::CORNERS (attributeRegistry(), "CORNERS");
} // namespace lullspan
