#include "ui/attributes/kinds/RingElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& RingElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("RingElement");
    return registry;
}

const FloatAttribute RingElementAttributes::WIDTH (attributeRegistry(), "WIDTH", 0);
const ColourAttribute RingElementAttributes::NORMAL (attributeRegistry(), "NORMAL", 0);
const ColourAttribute RingElementAttributes::OVER (attributeRegistry(), "OVER", 1);
const ColourAttribute RingElementAttributes::DOWN (attributeRegistry(), "DOWN", 1);
const ColourAttribute RingElementAttributes::ON (attributeRegistry(), "ON", 1);
const ColourAttribute RingElementAttributes::ON_OVER (attributeRegistry(), "ON_OVER", 1);
const ColourAttribute RingElementAttributes::ON_DOWN (attributeRegistry(), "ON_DOWN", 1);
const ColourAttribute RingElementAttributes::DISABLED (attributeRegistry(), "DISABLED", 1);
const BordersAttribute RingElementAttributes::BORDERS (attributeRegistry(), "BORDERS", 1);
} // namespace lullspan
