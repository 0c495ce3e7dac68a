#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "SvgBox"; no element of this system reads it yet.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct SvgBoxAttributes
{
    static AttributeRegistry& attributeRegistry();

    static const PaletteAttribute PALETTE;
    static const JustificationAttribute JUSTIFICATION;
    static const BordersAttribute BORDERS;
};
} // namespace lullspan
