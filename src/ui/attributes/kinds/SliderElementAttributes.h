#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "SliderElement"; no element of this system reads it yet.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct SliderElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    static const ColourAttribute COLOUR;
    static const ColourAttribute COLOUR_OVER;
    static const ColourAttribute COLOUR_DOWN;
    static const ColourAttribute COLOUR_DISABLED;
};
} // namespace lullspan
