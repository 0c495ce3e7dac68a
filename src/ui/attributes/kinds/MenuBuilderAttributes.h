#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "MenuBuilder", read by the menu builder.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct MenuBuilderAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const PaletteAttribute ICON_NORMAL;
    static const PaletteAttribute ICON_HOVER;
    static const PaletteAttribute ICON_TICKED;
    static const PaletteAttribute ICON_HOVER_TICKED;
    static const PaletteAttribute ICON_INACTIVE;
    static const PaletteAttribute ICON_INACTIVE_TICKED;
    static const JustificationAttribute JUSTIFICATION;
    static const BoolAttribute USE_FULL_AREA;
    static const BoolAttribute REPLACES_TICK;
    static const BordersAttribute BORDERS;
};
} // namespace lullspan
