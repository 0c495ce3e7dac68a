/*
 * Turns mouse presses and releases into clicks, fired either on the press or on a release while
 * the mouse state is over. Both paths go through performClick, which runs clicked and then
 * onClick.
 */
#include "ui/controls/ClickControl.h"

#include "ui/mouse/ModifierChecks.h"
#include "ui/mouse/MouseStateHandler.h"

namespace lullspan
{
ClickControl::ClickControl (const ServiceProvider& p, ValueAdapterCarrier&& carrier, ElementLayout* layout)
    : CompositeControl (p, std::move (carrier), layout)
{
}

ClickControl::~ClickControl()
{
    onClick = nullptr;
}

void ClickControl::mouseDown (const juce::MouseEvent& e)
{
    // The base handler may delete this control, so the pointer is checked before any click is
    // performed.
    const juce::Component::SafePointer<ClickControl> self (this);
    CompositeControl::mouseDown (e);
    if (self != nullptr && clickOnMouseDown && ! isControlOptionCommand (e.mods))
        performClick (e.mods);
}

void ClickControl::mouseUp (const juce::MouseEvent& e)
{
    const juce::Component::SafePointer<ClickControl> self (this);
    CompositeControl::mouseUp (e);
    if (self == nullptr || clickOnMouseDown || isControlOptionCommand (e.mods))
        return;
    // A release performs a click only while the mouse state is over.
    if (getMouseState() == MouseStateHandler::over)
        performClick (e.mods);
}

void ClickControl::performClick (juce::ModifierKeys modifiers)
{
    // A disabled component anywhere up the parent chain blocks the click.
    for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        if (! c->isEnabled())
            return;

    const juce::Component::SafePointer<ClickControl> self (this);
    clicked (modifiers);
    if (self == nullptr || ! onClick)
        return;
    // A copy: the callback may delete this control and with it onClick.
    const auto callback = onClick;
    callback (modifiers);
}
} // namespace lullspan
