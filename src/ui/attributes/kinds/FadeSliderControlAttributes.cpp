#include "ui/attributes/kinds/FadeSliderControlAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& FadeSliderControlAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("FadeSliderControl");
    return registry;
}

const AttributeRegistry& FadeSliderControlAttributes::registryWithBaseEntries()
{
    static const AttributeRegistry registry = AttributeRegistry::withBaseEntries (attributeRegistry());
    return registry;
}

const ColourAttribute FadeSliderControlAttributes::BACK (attributeRegistry(), "BACK", 0);
const ColourAttribute FadeSliderControlAttributes::FADE_LINE (attributeRegistry(), "FADE_LINE", 0);
const PaletteAttribute FadeSliderControlAttributes::HANDLE (attributeRegistry(), "HANDLE", 0);
const PaletteAttribute FadeSliderControlAttributes::HANDLE_OVER (attributeRegistry(), "HANDLE_OVER", 1);
const PaletteAttribute FadeSliderControlAttributes::HANDLE_DOWN (attributeRegistry(), "HANDLE_DOWN", 1);
} // namespace lullspan
