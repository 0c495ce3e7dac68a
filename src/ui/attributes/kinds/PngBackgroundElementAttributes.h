#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "PngBackgroundElement"; no element of this system reads it yet.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct PngBackgroundElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    static const FloatAttribute OPACITY;
    static const CornersAttribute CORNERS;
};
} // namespace lullspan
