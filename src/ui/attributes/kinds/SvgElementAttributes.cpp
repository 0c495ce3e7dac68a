#include "ui/attributes/kinds/SvgElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& SvgElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("SvgElement");
    return registry;
}

const AttributeRegistry& SvgElementAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const PaletteAttribute SvgElementAttributes::NORMAL (attributeRegistry(), "NORMAL", 1);
const PaletteAttribute SvgElementAttributes::OVER (attributeRegistry(), "OVER", 1);
const PaletteAttribute SvgElementAttributes::DOWN (attributeRegistry(), "DOWN", 1);
const PaletteAttribute SvgElementAttributes::ON (attributeRegistry(), "ON", 1);
const PaletteAttribute SvgElementAttributes::ON_OVER (attributeRegistry(), "ON_OVER", 1);
const PaletteAttribute SvgElementAttributes::ON_DOWN (attributeRegistry(), "ON_DOWN", 1);
const PaletteAttribute SvgElementAttributes::DISABLED (attributeRegistry(), "DISABLED", 1);
const JustificationAttribute SvgElementAttributes::JUSTIFICATION (attributeRegistry(), "JUSTIFICATION");
const BordersAttribute SvgElementAttributes::BORDERS (attributeRegistry(), "BORDERS", 1);
} // namespace lullspan
