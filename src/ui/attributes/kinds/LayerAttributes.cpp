#include "ui/attributes/kinds/LayerAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& layerAttributeRegistry()
{
    static AttributeRegistry registry ("Layer");
    return registry;
}

AttributeRegistry& LayerAttributes::attributeRegistry()
{
    return layerAttributeRegistry();
}

const AttributeRegistry& LayerAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const LayerColourAttribute LayerAttributes::COLOUR ("COLOUR", 0);
const LayerColourAttribute LayerAttributes::FROZEN_COLOUR ("FROZEN_COLOUR", 1);
const ColourAttribute LayerAttributes::CLIPPING_COLOUR (attributeRegistry(), "CLIPPING_COLOUR", 1);
const BoolAttribute LayerAttributes::DRAW_LINE_WHEN_CLEAR (attributeRegistry(), "DRAW_LINE_WHEN_CLEAR");
const BoolAttribute LayerAttributes::DRAW_CLIPPING (attributeRegistry(), "DRAW_CLIPPING");
const ColourAttribute LayerAttributes::THRESHOLD_COLOUR (attributeRegistry(), "THRESHOLD_COLOUR", 1);
} // namespace lullspan
