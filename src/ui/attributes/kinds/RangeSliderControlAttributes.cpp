#include "ui/attributes/kinds/RangeSliderControlAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& RangeSliderControlAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("RangeSliderControl");
    return registry;
}

const AttributeRegistry& RangeSliderControlAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const FloatAttribute RangeSliderControlAttributes::MINIMUM_DISTANCE (attributeRegistry(), "MINIMUM_DISTANCE", 0);
const IntAttribute RangeSliderControlAttributes::MINIMUM_MIDDLE_SIZE (attributeRegistry(), "MINIMUM_MIDDLE_SIZE", 0);
const BordersAttribute RangeSliderControlAttributes::BORDERS (attributeRegistry(), "BORDERS", 0);
const IntAttribute RangeSliderControlAttributes::HANDLE_SIZE (attributeRegistry(), "HANDLE_SIZE", 0);
const IntAttribute RangeSliderControlAttributes::HANDLE_INDENT (attributeRegistry(), "HANDLE_INDENT", 1);
} // namespace lullspan
