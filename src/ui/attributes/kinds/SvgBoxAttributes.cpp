#include "ui/attributes/kinds/SvgBoxAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& SvgBoxAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("SvgBox");
    return registry;
}

const PaletteAttribute SvgBoxAttributes::PALETTE (attributeRegistry(), "PALETTE", 0);
const JustificationAttribute SvgBoxAttributes::JUSTIFICATION (attributeRegistry(), "JUSTIFICATION");
const BordersAttribute SvgBoxAttributes::BORDERS (attributeRegistry(), "BORDERS", 1);
} // namespace lullspan
