/*
 * Defines the "BarElement" registry and its attributes. Each attribute's constructor adds itself
 * to that registry while static initialisation runs. The registry is a function-local static
 * created on the first call, so it already exists when the first attribute here registers,
 * whatever the initialisation order across files.
 */
#include "ui/attributes/kinds/BarElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& BarElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("BarElement");
    return registry;
}

// NORMAL is the only colour given optional flag 0; the other colours, the borders and the handle
// sizes pass 1.
const ColourAttribute BarElementAttributes::NORMAL (attributeRegistry(), "NORMAL", 0);
const ColourAttribute BarElementAttributes::OVER (attributeRegistry(), "OVER", 1);
const ColourAttribute BarElementAttributes::DOWN (attributeRegistry(), "DOWN", 1);
const ColourAttribute BarElementAttributes::ON (attributeRegistry(), "ON", 1);
const ColourAttribute BarElementAttributes::ON_OVER (attributeRegistry(), "ON_OVER", 1);
const ColourAttribute BarElementAttributes::ON_DOWN (attributeRegistry(), "ON_DOWN", 1);
const ColourAttribute BarElementAttributes::DISABLED (attributeRegistry(), "DISABLED", 1);
const BordersAttribute BarElementAttributes::BORDERS (attributeRegistry(), "BORDERS", 1);
const BordersAttribute BarElementAttributes::IN_BORDERS (attributeRegistry(), "IN_BORDERS", 1);
const BordersAttribute BarElementAttributes::IN_ADD_BORDERS (attributeRegistry(), "IN_ADD_BORDERS", 1);
// CORNERS and the two BOOL attributes take no flag because their kinds are always optional.
const CornersAttribute BarElementAttributes::CORNERS (attributeRegistry(), "CORNERS");
const BoolAttribute BarElementAttributes::ADAPT_CORNERS (attributeRegistry(), "ADAPT_CORNERS");
const BoolAttribute BarElementAttributes::RELATIVE_AREA (attributeRegistry(), "RELATIVE_AREA");
const IntAttribute BarElementAttributes::HANDLE_WIDTH (attributeRegistry(), "HANDLE_WIDTH", 1);
const IntAttribute BarElementAttributes::HANDLE_HEIGHT (attributeRegistry(), "HANDLE_HEIGHT", 1);
} // namespace lullspan
