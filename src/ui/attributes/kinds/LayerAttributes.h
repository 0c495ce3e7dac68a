#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "Layer", read by the oscilloscope view's layers.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct LayerAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const LayerColourAttribute COLOUR;
    static const LayerColourAttribute FROZEN_COLOUR;
    static const ColourAttribute CLIPPING_COLOUR;
    static const BoolAttribute DRAW_LINE_WHEN_CLEAR;
    static const BoolAttribute DRAW_CLIPPING;
    static const ColourAttribute THRESHOLD_COLOUR;
};
} // namespace lullspan
