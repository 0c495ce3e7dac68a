#include "ui/attributes/kinds/LabelElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& LabelElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("LabelElement");
    return registry;
}

const AttributeRegistry& LabelElementAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const FontAttribute LabelElementAttributes::FONT (attributeRegistry(), "FONT");
const ColourAttribute LabelElementAttributes::NORMAL (attributeRegistry(), "NORMAL", 0);
const ColourAttribute LabelElementAttributes::OVER (attributeRegistry(), "OVER", 1);
const ColourAttribute LabelElementAttributes::DOWN (attributeRegistry(), "DOWN", 1);
const ColourAttribute LabelElementAttributes::ON (attributeRegistry(), "ON", 1);
const ColourAttribute LabelElementAttributes::ON_OVER (attributeRegistry(), "ON_OVER", 1);
const ColourAttribute LabelElementAttributes::ON_DOWN (attributeRegistry(), "ON_DOWN", 1);
const ColourAttribute LabelElementAttributes::DISABLED (attributeRegistry(), "DISABLED", 1);
const JustificationAttribute LabelElementAttributes::JUSTIFICATION (attributeRegistry(), "JUSTIFICATION");
const BordersAttribute LabelElementAttributes::BORDERS (attributeRegistry(), "BORDERS", 1);
} // namespace lullspan
