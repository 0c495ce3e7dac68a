#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "TipView", read by the tip view.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct TipViewAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const JustificationAttribute JUSTIFICATION;
    static const IntAttribute MILLISECONDS_PER_PIXEL;
    static const IntAttribute SCROLL_DELAY;
    static const IntAttribute BLEND_WIDTH;
};
} // namespace lullspan
