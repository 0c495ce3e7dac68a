/*
 * Defines the "MenuBuilder" registry and the ten attributes that element code names as static
 * members. The registry is a function-local static, created on the first call, so each attribute
 * below can reach it during static initialisation whatever order other translation units start in.
 * registryWithBaseEntries builds its combined registry once, on its first call, and returns that
 * same object on every later call.
 */
#include "ui/attributes/kinds/MenuBuilderAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& MenuBuilderAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("MenuBuilder");
    return registry;
}

const AttributeRegistry& MenuBuilderAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

// The six icon palettes all pass 1 as their last argument; JUSTIFICATION and the two flags take no
// such argument.
const PaletteAttribute MenuBuilderAttributes::ICON_NORMAL (attributeRegistry(), "ICON_NORMAL", 1);
const PaletteAttribute MenuBuilderAttributes::ICON_HOVER (attributeRegistry(), "ICON_HOVER", 1);
const PaletteAttribute MenuBuilderAttributes::ICON_TICKED (attributeRegistry(), "ICON_TICKED", 1);
const PaletteAttribute MenuBuilderAttributes::ICON_HOVER_TICKED (attributeRegistry(), "ICON_HOVER_TICKED", 1);
const PaletteAttribute MenuBuilderAttributes::ICON_INACTIVE (attributeRegistry(), "ICON_INACTIVE", 1);
const PaletteAttribute MenuBuilderAttributes::ICON_INACTIVE_TICKED (attributeRegistry(), "ICON_INACTIVE_TICKED", 1);
const JustificationAttribute MenuBuilderAttributes::JUSTIFICATION (attributeRegistry(), "JUSTIFICATION");
const BoolAttribute MenuBuilderAttributes::USE_FULL_AREA (attributeRegistry(), "USE_FULL_AREA");
const BoolAttribute MenuBuilderAttributes::REPLACES_TICK (attributeRegistry(), "REPLACES_TICK");
const BordersAttribute MenuBuilderAttributes::BORDERS (attributeRegistry(), "BORDERS", 1);
} // namespace lullspan
