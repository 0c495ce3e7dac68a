#include "ui/attributes/kinds/TextElementKindAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& TextElementKindAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("TextElementKind");
    return registry;
}

const ColourAttribute TextElementKindAttributes::KIND_COLOUR (attributeRegistry(), "KIND_COLOUR", 0);
const FontAttribute TextElementKindAttributes::KIND_FONT (attributeRegistry(), "KIND_FONT");
} // namespace lullspan
