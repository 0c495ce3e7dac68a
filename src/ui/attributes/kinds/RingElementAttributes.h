#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "RingElement"; no element of this system reads it yet.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct RingElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    static const FloatAttribute WIDTH;
    static const ColourAttribute NORMAL;
    static const ColourAttribute OVER;
    static const ColourAttribute DOWN;
    static const ColourAttribute ON;
    static const ColourAttribute ON_OVER;
    static const ColourAttribute ON_DOWN;
    static const ColourAttribute DISABLED;
    static const BordersAttribute BORDERS;
};
} // namespace lullspan
