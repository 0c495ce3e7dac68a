#pragma once

#include "ui/controls/RegionClickHandler.h"

#include <memory>
#include <optional>

namespace lullspan
{
// The face of a region click control that its child elements find by
// dynamic cast, to highlight the active region.
class RegionClickControlBase
{
public:
    virtual std::optional<int> getActiveRegion() = 0;
    virtual ~RegionClickControlBase() = default;

protected:
    // Under the mouse at the last move.
    std::optional<int> hoveredRegion;
    // The one the control state belongs to: highlighted and clicked.
    std::optional<int> activeRegion;
    std::unique_ptr<RegionClickHandler> handler;
};
} // namespace lullspan
