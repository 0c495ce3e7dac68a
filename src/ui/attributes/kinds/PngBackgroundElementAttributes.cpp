#include "ui/attributes/kinds/PngBackgroundElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& PngBackgroundElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("PngBackgroundElement");
    return registry;
}

const FloatAttribute PngBackgroundElementAttributes::OPACITY (attributeRegistry(), "OPACITY", 1);
const CornersAttribute PngBackgroundElementAttributes::CORNERS (attributeRegistry(), "CORNERS");
} // namespace lullspan
