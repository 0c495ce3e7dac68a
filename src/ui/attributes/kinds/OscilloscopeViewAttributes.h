#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "OscilloscopeView", read by the oscilloscope view.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct OscilloscopeViewAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const IntAttribute VIEW_MODE;
    static const BoolAttribute DYNAMICS_MODE;
    static const BoolAttribute DRAW_LEFTCHANNEL;
    static const BoolAttribute DRAW_RIGHTCHANNEL;
    static const BoolAttribute LOOPED;
};
} // namespace lullspan
