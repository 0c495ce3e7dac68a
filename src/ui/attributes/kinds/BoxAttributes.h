#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "Box", read by the box.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct BoxAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const ColourAttribute BACK;
    static const CornersAttribute CORNERS;
};
} // namespace lullspan
