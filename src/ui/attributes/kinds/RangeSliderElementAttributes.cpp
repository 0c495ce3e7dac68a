/*
 * Defines the "RangeSliderElement" registry and seventeen attributes: seven colours for the slider
 * body, seven matching colours for its handle, the handle's corners and two flags. There is no
 * registry variant with base entries, so callers reach only these entries, through
 * attributeRegistry.
 */
#include "ui/attributes/kinds/RangeSliderElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
// Each definition below calls this function, so the function-local static is constructed on demand
// before the first attribute that needs it.
AttributeRegistry& RangeSliderElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("RangeSliderElement");
    return registry;
}

// Namespace-scope objects in one translation unit are initialised in the order written, so COLOUR
// is built first and HANDLE_CORNERS and the two flags last.
const ColourAttribute RangeSliderElementAttributes::COLOUR (attributeRegistry(), "COLOUR", 0);
const ColourAttribute RangeSliderElementAttributes::COLOUR_OVER (attributeRegistry(), "COLOUR_OVER", 1);
const ColourAttribute RangeSliderElementAttributes::COLOUR_DOWN (attributeRegistry(), "COLOUR_DOWN", 1);
const ColourAttribute RangeSliderElementAttributes::COLOUR_ON (attributeRegistry(), "COLOUR_ON", 1);
const ColourAttribute RangeSliderElementAttributes::COLOUR_ON_OVER (attributeRegistry(), "COLOUR_ON_OVER", 1);
const ColourAttribute RangeSliderElementAttributes::COLOUR_ON_DOWN (attributeRegistry(), "COLOUR_ON_DOWN", 1);
const ColourAttribute RangeSliderElementAttributes::COLOUR_DISABLED (attributeRegistry(), "COLOUR_DISABLED", 1);
// As with COLOUR, the base handle colour passes 0 and each of its six state variants passes 1.
const ColourAttribute RangeSliderElementAttributes::HANDLE (attributeRegistry(), "HANDLE", 0);
const ColourAttribute RangeSliderElementAttributes::HANDLE_OVER (attributeRegistry(), "HANDLE_OVER", 1);
const ColourAttribute RangeSliderElementAttributes::HANDLE_DOWN (attributeRegistry(), "HANDLE_DOWN", 1);
const ColourAttribute RangeSliderElementAttributes::HANDLE_ON (attributeRegistry(), "HANDLE_ON", 1);
const ColourAttribute RangeSliderElementAttributes::HANDLE_ON_OVER (attributeRegistry(), "HANDLE_ON_OVER", 1);
const ColourAttribute RangeSliderElementAttributes::HANDLE_ON_DOWN (attributeRegistry(), "HANDLE_ON_DOWN", 1);
const ColourAttribute RangeSliderElementAttributes::HANDLE_DISABLED (attributeRegistry(), "HANDLE_DISABLED", 1);
const CornersAttribute RangeSliderElementAttributes::HANDLE_CORNERS (attributeRegistry(), "HANDLE_CORNERS");
const BoolAttribute RangeSliderElementAttributes::CENTER_DOWN_IMPLIES_HANDLE_DOWN (attributeRegistry(), "CENTER_DOWN_IMPLIES_HANDLE_DOWN");
const BoolAttribute RangeSliderElementAttributes::CENTER_OVER_IMPLIES_HANDLE_OVER (attributeRegistry(), "CENTER_OVER_IMPLIES_HANDLE_OVER");
} // namespace lullspan
