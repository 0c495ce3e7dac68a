#pragma once

#include "ui/controls/ControlState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace lullspan
{
// Tells a region click control which clickable region lies under the mouse
// and acts on clicks in it.
class RegionClickHandler
{
public:
    // The control the handler serves (for its mouse cursor).
    virtual void setControl (juce::Component* control) = 0;
    // The region at a position in the control's coordinates, if any.
    virtual std::optional<int> getRegionAt (const juce::Point<int>& position) const = 0;
    virtual void regionClicked (int region, juce::ModifierKeys modifiers) = 0;
    // The active region or the control state changed.
    virtual void regionStateChanged (std::optional<int> region, ControlState state) = 0;
    virtual ~RegionClickHandler() = default;
};
} // namespace lullspan
