/*
 * Defines the "GradientElement" registry, a combined registry with the base entries, and the
 * attributes: two colour sets, A and B, each with seven states, plus borders and corners. Each
 * attribute registers itself in the kind's registry as it is initialised. The registry is a
 * function-local static, so it is built on first use.
 */
#include "ui/attributes/kinds/GradientElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& GradientElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("GradientElement");
    return registry;
}

const AttributeRegistry& GradientElementAttributes::registryWithBaseEntries()
{
    // Built once, at the first call, by withBaseEntries from the kind's registry as it stands
    // then; later calls return the same object.
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

// A and B are the only colours with optional flag 0; every state variant of them passes 1.
const ColourAttribute GradientElementAttributes::A (attributeRegistry(), "A", 0);
const ColourAttribute GradientElementAttributes::A_OVER (attributeRegistry(), "A_OVER", 1);
const ColourAttribute GradientElementAttributes::A_DOWN (attributeRegistry(), "A_DOWN", 1);
const ColourAttribute GradientElementAttributes::A_ON (attributeRegistry(), "A_ON", 1);
const ColourAttribute GradientElementAttributes::A_ON_OVER (attributeRegistry(), "A_ON_OVER", 1);
const ColourAttribute GradientElementAttributes::A_ON_DOWN (attributeRegistry(), "A_ON_DOWN", 1);
const ColourAttribute GradientElementAttributes::A_DISABLED (attributeRegistry(), "A_DISABLED", 1);
const ColourAttribute GradientElementAttributes::B (attributeRegistry(), "B", 0);
const ColourAttribute GradientElementAttributes::B_OVER (attributeRegistry(), "B_OVER", 1);
const ColourAttribute GradientElementAttributes::B_DOWN (attributeRegistry(), "B_DOWN", 1);
const ColourAttribute GradientElementAttributes::B_ON (attributeRegistry(), "B_ON", 1);
const ColourAttribute GradientElementAttributes::B_ON_OVER (attributeRegistry(), "B_ON_OVER", 1);
const ColourAttribute GradientElementAttributes::B_ON_DOWN (attributeRegistry(), "B_ON_DOWN", 1);
const ColourAttribute GradientElementAttributes::B_DISABLED (attributeRegistry(), "B_DISABLED", 1);
const BordersAttribute GradientElementAttributes::BORDERS (attributeRegistry(), "BORDERS", 1);
const CornersAttribute GradientElementAttributes::CORNERS (attributeRegistry(), "CORNERS");
} // namespace lullspan
