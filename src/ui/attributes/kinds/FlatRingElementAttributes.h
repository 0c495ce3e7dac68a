#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "FlatRingElement", read by the flat ring element.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct FlatRingElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const ColourAttribute BACK;
    static const ColourAttribute BACK_OVER;
};
} // namespace lullspan
