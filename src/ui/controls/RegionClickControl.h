#pragma once

#include "ui/controls/ClickControl.h"
#include "ui/controls/RegionClickControlBase.h"

namespace lullspan
{
// Makes parts of its content clickable: the handler names the region under
// the mouse, the hovered region is part of the control state (moving from
// one region to another repaints although the state stays OVER), and clicks
// go to the handler with the active region.
class RegionClickControl : public ClickControl, public RegionClickControlBase
{
public:
    RegionClickControl (const ServiceProvider& provider, ValueAdapterCarrier&& carrier);
    ~RegionClickControl() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void setControlState (ControlState newState, ControlState oldState) override;
    void clicked (juce::ModifierKeys modifiers) override;
    std::optional<int> getActiveRegion() override { return activeRegion; }

    // Replaces (and deletes) the previous handler and tells the new one the
    // current region and state.
    void setRegionClickHandler (std::unique_ptr<RegionClickHandler> newHandler);
};
} // namespace lullspan
