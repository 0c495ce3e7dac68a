#include "ui/attributes/kinds/OscilloscopeViewAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& OscilloscopeViewAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("OscilloscopeView");
    return registry;
}

const AttributeRegistry& OscilloscopeViewAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const IntAttribute OscilloscopeViewAttributes::VIEW_MODE (attributeRegistry(), "VIEW_MODE", 1);
const BoolAttribute OscilloscopeViewAttributes::DYNAMICS_MODE (attributeRegistry(), "DYNAMICS_MODE");
const BoolAttribute OscilloscopeViewAttributes::DRAW_LEFTCHANNEL (attributeRegistry(), "DRAW_LEFTCHANNEL");
const BoolAttribute OscilloscopeViewAttributes::DRAW_RIGHTCHANNEL (attributeRegistry(), "DRAW_RIGHTCHANNEL");
const BoolAttribute OscilloscopeViewAttributes::LOOPED (attributeRegistry(), "LOOPED");
} // namespace lullspan
