/*
 * Defines the "MeterElement" registry and sixteen attributes: colours for seven interaction
 * states, the same seven again prefixed with ABOVE, then borders and corners. Unlike several
 * sibling kinds, it offers only the element's own registry, with no variant that adds base
 * entries.
 */
#include "ui/attributes/kinds/MeterElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
// A function-local static is built on the first call, so the attribute definitions below can use
// it during static initialisation wherever this translation unit falls in the start-up order.
AttributeRegistry& MeterElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("MeterElement");
    return registry;
}

// NORMAL alone passes 0 as its last argument; every other colour here, the ABOVE set included,
// passes 1.
const ColourAttribute MeterElementAttributes::NORMAL (attributeRegistry(), "NORMAL", 0);
const ColourAttribute MeterElementAttributes::OVER (attributeRegistry(), "OVER", 1);
const ColourAttribute MeterElementAttributes::DOWN (attributeRegistry(), "DOWN", 1);
const ColourAttribute MeterElementAttributes::ON (attributeRegistry(), "ON", 1);
const ColourAttribute MeterElementAttributes::ON_OVER (attributeRegistry(), "ON_OVER", 1);
const ColourAttribute MeterElementAttributes::ON_DOWN (attributeRegistry(), "ON_DOWN", 1);
const ColourAttribute MeterElementAttributes::DISABLED (attributeRegistry(), "DISABLED", 1);
const ColourAttribute MeterElementAttributes::ABOVE (attributeRegistry(), "ABOVE", 1);
const ColourAttribute MeterElementAttributes::ABOVE_OVER (attributeRegistry(), "ABOVE_OVER", 1);
const ColourAttribute MeterElementAttributes::ABOVE_DOWN (attributeRegistry(), "ABOVE_DOWN", 1);
const ColourAttribute MeterElementAttributes::ABOVE_ON (attributeRegistry(), "ABOVE_ON", 1);
const ColourAttribute MeterElementAttributes::ABOVE_ON_OVER (attributeRegistry(), "ABOVE_ON_OVER", 1);
const ColourAttribute MeterElementAttributes::ABOVE_ON_DOWN (attributeRegistry(), "ABOVE_ON_DOWN", 1);
const ColourAttribute MeterElementAttributes::ABOVE_DISABLED (attributeRegistry(), "ABOVE_DISABLED", 1);
const BordersAttribute MeterElementAttributes::BORDERS (attributeRegistry(), "BORDERS", 1);
const CornersAttribute MeterElementAttributes::CORNERS (attributeRegistry(), "CORNERS");
} // namespace lullspan
