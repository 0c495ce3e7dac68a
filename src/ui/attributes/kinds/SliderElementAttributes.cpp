#include "ui/attributes/kinds/SliderElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& SliderElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("SliderElement");
    return registry;
}

const ColourAttribute SliderElementAttributes::COLOUR (attributeRegistry(), "COLOUR", 0);
const ColourAttribute SliderElementAttributes::COLOUR_OVER (attributeRegistry(), "COLOUR_OVER", 1);
const ColourAttribute SliderElementAttributes::COLOUR_DOWN (attributeRegistry(), "COLOUR_DOWN", 1);
const ColourAttribute SliderElementAttributes::COLOUR_DISABLED (attributeRegistry(), "COLOUR_DISABLED", 1);
} // namespace lullspan
