/*
 * Folds the region under the mouse, as named by a handler, into the control state. The handler
 * hears of each change of region or state and receives clicks on the active region.
 */
#include "ui/controls/RegionClickControl.h"

namespace lullspan
{
RegionClickControl::RegionClickControl (const ServiceProvider& p, ValueAdapterCarrier&& carrier)
    : ClickControl (p, std::move (carrier))
{
}

// The handler goes before the click control part.
RegionClickControl::~RegionClickControl()
{
    handler.reset();
}

void RegionClickControl::mouseMove (const juce::MouseEvent& e)
{
    if (handler == nullptr)
        return;
    // getRegionAt expects this control's coordinates, so the event position is converted first.
    hoveredRegion = handler->getRegionAt (e.getEventRelativeTo (this).getPosition());
    updateControlState();
}

void RegionClickControl::setControlState (ControlState newState, ControlState oldState)
{
    // Without the mouse over the control no region is hovered.
    if (newState == ControlState::NORMAL || newState == ControlState::ON)
        hoveredRegion.reset();
    const bool changed = hoveredRegion != activeRegion;
    activeRegion = hoveredRegion;

    const juce::Component::SafePointer<RegionClickControl> self (this);
    // Example: moving from region 1 to region 2 keeps OVER, so only the second branch redraws.
    if (newState != oldState)
    {
        controlState = newState;
        controlStateChanged();
    }
    else if (changed)
    {
        controlStateChanged();
    }

    // The handler is told on every call, even without a change, unless a callback above deleted
    // the control.
    if (self != nullptr && handler != nullptr)
        handler->regionStateChanged (activeRegion, newState);
}

void RegionClickControl::clicked (juce::ModifierKeys modifiers)
{
    if (activeRegion.has_value() && handler != nullptr)
        handler->regionClicked (*activeRegion, modifiers);
}

void RegionClickControl::setRegionClickHandler (std::unique_ptr<RegionClickHandler> newHandler)
{
    handler = std::move (newHandler);
    if (handler == nullptr)
        return;
    handler->setControl (this);
    handler->regionStateChanged (activeRegion, getControlState());
}
} // namespace lullspan
