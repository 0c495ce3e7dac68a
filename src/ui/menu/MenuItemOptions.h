#pragma once

#include "ui/controls/ControlState.h"
#include "ui/controls/ElementId.h"
#include "ui/style/StyleWrapper.h"
#include "ui/svg/SvgReference.h"

#include <array>
#include <optional>

namespace lullspan
{
class SvgElement;

// The extras of one rich menu item; everything is optional.
struct MenuItemOptions
{
    // One image per icon slot: highlighted + 2 x ticked + 4 x enabled.
    std::optional<std::array<SvgReference, 8>> icons;
    // Laid over the builder's style for this item's icons.
    std::optional<StyleWrapper> iconStyle;
    // An existing element to add to the builder's control.
    SvgElement* element = nullptr;
    // One image per control state for a created element.
    std::optional<std::array<SvgReference, controlStateCount>> elementIcons;
    std::optional<StyleWrapper> elementStyle;
    std::optional<ElementId> elementId;
    // Overrides the builder's choice of adding elements.
    std::optional<bool> addElement;
};
} // namespace lullspan
