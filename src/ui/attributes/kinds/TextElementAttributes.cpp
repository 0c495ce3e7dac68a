#include "ui/attributes/kinds/TextElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& TextElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("TextElement");
    return registry;
}

const AttributeRegistry& TextElementAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const FontAttribute TextElementAttributes::FONT (attributeRegistry(), "FONT");
const ColourAttribute TextElementAttributes::COLOUR (attributeRegistry(), "COLOUR", 0);
const BordersAttribute TextElementAttributes::BORDERS (attributeRegistry(), "BORDERS", 0);
const JustificationAttribute TextElementAttributes::JUSTIFICATION (attributeRegistry(), "JUSTIFICATION");
const FloatAttribute TextElementAttributes::LINE_SPACING (attributeRegistry(), "LINE_SPACING", 1);
const IntAttribute TextElementAttributes::MAX_TEXT_WIDTH (attributeRegistry(), "MAX_TEXT_WIDTH", 1);
} // namespace lullspan
