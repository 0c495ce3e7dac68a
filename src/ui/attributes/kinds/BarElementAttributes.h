#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "BarElement"; no element of this system reads it yet.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct BarElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    static const ColourAttribute NORMAL;
    static const ColourAttribute OVER;
    static const ColourAttribute DOWN;
    static const ColourAttribute ON;
    static const ColourAttribute ON_OVER;
    static const ColourAttribute ON_DOWN;
    static const ColourAttribute DISABLED;
    static const BordersAttribute BORDERS;
    static const BordersAttribute IN_BORDERS;
    static const BordersAttribute IN_ADD_BORDERS;
    static const CornersAttribute CORNERS;
    static const BoolAttribute ADAPT_CORNERS;
    static const BoolAttribute RELATIVE_AREA;
    static const IntAttribute HANDLE_WIDTH;
    static const IntAttribute HANDLE_HEIGHT;
};
} // namespace lullspan
