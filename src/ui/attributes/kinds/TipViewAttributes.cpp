#include "ui/attributes/kinds/TipViewAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& TipViewAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("TipView");
    return registry;
}

const AttributeRegistry& TipViewAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const JustificationAttribute TipViewAttributes::JUSTIFICATION (attributeRegistry(), "JUSTIFICATION");
const IntAttribute TipViewAttributes::MILLISECONDS_PER_PIXEL (attributeRegistry(), "MILLISECONDS_PER_PIXEL", 1);
const IntAttribute TipViewAttributes::SCROLL_DELAY (attributeRegistry(), "SCROLL_DELAY", 1);
const IntAttribute TipViewAttributes::BLEND_WIDTH (attributeRegistry(), "BLEND_WIDTH", 1);
} // namespace lullspan
