#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "GradientElement", read by the gradient element.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct GradientElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const ColourAttribute A;
    static const ColourAttribute A_OVER;
    static const ColourAttribute A_DOWN;
    static const ColourAttribute A_ON;
    static const ColourAttribute A_ON_OVER;
    static const ColourAttribute A_ON_DOWN;
    static const ColourAttribute A_DISABLED;
    static const ColourAttribute B;
    static const ColourAttribute B_OVER;
    static const ColourAttribute B_DOWN;
    static const ColourAttribute B_ON;
    static const ColourAttribute B_ON_OVER;
    static const ColourAttribute B_ON_DOWN;
    static const ColourAttribute B_DISABLED;
    static const BordersAttribute BORDERS;
    static const CornersAttribute CORNERS;
};
} // namespace lullspan
