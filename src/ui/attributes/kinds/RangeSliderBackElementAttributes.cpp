#include "ui/attributes/kinds/RangeSliderBackElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& RangeSliderBackElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("RangeSliderBackElement");
    return registry;
}

const ColourAttribute RangeSliderBackElementAttributes::NORMAL (attributeRegistry(), "NORMAL", 0);
const ColourAttribute RangeSliderBackElementAttributes::OVER (attributeRegistry(), "OVER", 1);
const ColourAttribute RangeSliderBackElementAttributes::DOWN (attributeRegistry(), "DOWN", 1);
const ColourAttribute RangeSliderBackElementAttributes::ON (attributeRegistry(), "ON", 1);
const ColourAttribute RangeSliderBackElementAttributes::ON_OVER (attributeRegistry(), "ON_OVER", 1);
const ColourAttribute RangeSliderBackElementAttributes::ON_DOWN (attributeRegistry(), "ON_DOWN", 1);
const ColourAttribute RangeSliderBackElementAttributes::DISABLED (attributeRegistry(), "DISABLED", 1);
const CornersAttribute RangeSliderBackElementAttributes::CORNERS (attributeRegistry(), "CORNERS");
const BordersAttribute RangeSliderBackElementAttributes::BORDERS (attributeRegistry(), "BORDERS", 1);
const IntAttribute RangeSliderBackElementAttributes::LOW_OFFSET (attributeRegistry(), "LOW_OFFSET", 1);
const IntAttribute RangeSliderBackElementAttributes::HIGH_OFFSET (attributeRegistry(), "HIGH_OFFSET", 1);
} // namespace lullspan
