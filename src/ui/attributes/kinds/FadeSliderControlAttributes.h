#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "FadeSliderControl", read by the fade slider.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct FadeSliderControlAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const ColourAttribute BACK;
    static const ColourAttribute FADE_LINE;
    static const PaletteAttribute HANDLE;
    static const PaletteAttribute HANDLE_OVER;
    static const PaletteAttribute HANDLE_DOWN;
};
} // namespace lullspan
