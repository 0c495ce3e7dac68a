#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "RangeSliderElementLullspan", read by the range slider's drawn element.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct RangeSliderElementLullspanAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const ColourAttribute BACKGROUND;
    static const PaletteAttribute PALETTE;
};
} // namespace lullspan
