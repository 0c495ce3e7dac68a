#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "RangeSliderElement"; no element of this system reads it yet.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct RangeSliderElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    static const ColourAttribute COLOUR;
    static const ColourAttribute COLOUR_OVER;
    static const ColourAttribute COLOUR_DOWN;
    static const ColourAttribute COLOUR_ON;
    static const ColourAttribute COLOUR_ON_OVER;
    static const ColourAttribute COLOUR_ON_DOWN;
    static const ColourAttribute COLOUR_DISABLED;
    static const ColourAttribute HANDLE;
    static const ColourAttribute HANDLE_OVER;
    static const ColourAttribute HANDLE_DOWN;
    static const ColourAttribute HANDLE_ON;
    static const ColourAttribute HANDLE_ON_OVER;
    static const ColourAttribute HANDLE_ON_DOWN;
    static const ColourAttribute HANDLE_DISABLED;
    static const CornersAttribute HANDLE_CORNERS;
    static const BoolAttribute CENTER_DOWN_IMPLIES_HANDLE_DOWN;
    static const BoolAttribute CENTER_OVER_IMPLIES_HANDLE_OVER;
};
} // namespace lullspan
