#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "SvgElement", read by the SVG element.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct SvgElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const PaletteAttribute NORMAL;
    static const PaletteAttribute OVER;
    static const PaletteAttribute DOWN;
    static const PaletteAttribute ON;
    static const PaletteAttribute ON_OVER;
    static const PaletteAttribute ON_DOWN;
    static const PaletteAttribute DISABLED;
    static const JustificationAttribute JUSTIFICATION;
    static const BordersAttribute BORDERS;
};
} // namespace lullspan
