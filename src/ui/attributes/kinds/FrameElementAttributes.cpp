#include "ui/attributes/kinds/FrameElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& FrameElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("FrameElement");
    return registry;
}

const ColourAttribute FrameElementAttributes::NORMAL (attributeRegistry(), "NORMAL", 1);
const ColourAttribute FrameElementAttributes::OVER (attributeRegistry(), "OVER", 1);
const ColourAttribute FrameElementAttributes::DOWN (attributeRegistry(), "DOWN", 1);
const ColourAttribute FrameElementAttributes::ON (attributeRegistry(), "ON", 1);
const ColourAttribute FrameElementAttributes::ON_OVER (attributeRegistry(), "ON_OVER", 1);
const ColourAttribute FrameElementAttributes::ON_DOWN (attributeRegistry(), "ON_DOWN", 1);
const ColourAttribute FrameElementAttributes::DISABLED (attributeRegistry(), "DISABLED", 1);
const CornersAttribute FrameElementAttributes::CORNERS (attributeRegistry(), "CORNERS");
const FloatAttribute FrameElementAttributes::THICKNESS (attributeRegistry(), "THICKNESS", 1);
} // namespace lullspan
