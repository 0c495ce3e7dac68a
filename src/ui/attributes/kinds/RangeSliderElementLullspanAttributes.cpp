#include "ui/attributes/kinds/RangeSliderElementLullspanAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& RangeSliderElementLullspanAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("RangeSliderElementLullspan");
    return registry;
}

const AttributeRegistry& RangeSliderElementLullspanAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const ColourAttribute RangeSliderElementLullspanAttributes::BACKGROUND (attributeRegistry(), "BACKGROUND", 0);
const PaletteAttribute RangeSliderElementLullspanAttributes::PALETTE (attributeRegistry(), "PALETTE", 0);
} // namespace lullspan
