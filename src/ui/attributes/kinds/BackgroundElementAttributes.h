#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "BackgroundElement", read by the background element.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct BackgroundElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const ColourAttribute NORMAL;
    static const ColourAttribute OVER;
    static const ColourAttribute DOWN;
    static const ColourAttribute ON;
    static const ColourAttribute ON_OVER;
    static const ColourAttribute ON_DOWN;
    static const ColourAttribute DISABLED;
    static const CornersAttribute CORNERS;
};
} // namespace lullspan
