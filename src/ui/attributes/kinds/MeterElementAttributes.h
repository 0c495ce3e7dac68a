#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "MeterElement"; no element of this system reads it yet.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct MeterElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    static const ColourAttribute NORMAL;
    static const ColourAttribute OVER;
    static const ColourAttribute DOWN;
    static const ColourAttribute ON;
    static const ColourAttribute ON_OVER;
    static const ColourAttribute ON_DOWN;
    static const ColourAttribute DISABLED;
    static const ColourAttribute ABOVE;
    static const ColourAttribute ABOVE_OVER;
    static const ColourAttribute ABOVE_DOWN;
    static const ColourAttribute ABOVE_ON;
    static const ColourAttribute ABOVE_ON_OVER;
    static const ColourAttribute ABOVE_ON_DOWN;
    static const ColourAttribute ABOVE_DISABLED;
    static const BordersAttribute BORDERS;
    static const CornersAttribute CORNERS;
};
} // namespace lullspan
