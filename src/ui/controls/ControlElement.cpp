/*
 * Gives a control element two modes. With a mouse state handler it tracks its own mouse state and
 * control state; without one it borrows mouse state, on-state, value adapter and control state
 * from its parent control. Mouse events only reach the handler, and the element does not intercept
 * clicks by default. Control state is recomputed from enablement, mouse state and on-state, and
 * any change repaints and runs onControlStateChange.
 */
#include "ui/controls/ControlElement.h"

#include "core/state/adapters/ValueAdapter.h"
#include "ui/mouse/MouseStateHandler.h"

namespace lullspan
{
ControlElement::ControlElement (const ServiceProvider& p) : ConfigurableElement (p)
{
    setVisible (true);
    setInterceptsMouseClicks (false, false);
}

// The hooks go first, then the handler, the lists and the children.
ControlElement::~ControlElement()
{
    onControlStateChange = nullptr;
    onMouseStateChange = nullptr;
    mouseStateHandler.reset();
}

void ControlElement::mouseEnter (const juce::MouseEvent& e)
{
    if (mouseStateHandler != nullptr)
        mouseStateHandler->mouseEnter (e);
}

void ControlElement::mouseExit (const juce::MouseEvent& e)
{
    if (mouseStateHandler != nullptr)
        mouseStateHandler->mouseExit (e);
}

void ControlElement::mouseDown (const juce::MouseEvent& e)
{
    if (mouseStateHandler != nullptr)
        mouseStateHandler->mouseDown (e);
}

void ControlElement::mouseDrag (const juce::MouseEvent& e)
{
    if (mouseStateHandler != nullptr)
        mouseStateHandler->mouseDrag (e);
}

void ControlElement::mouseUp (const juce::MouseEvent& e)
{
    if (mouseStateHandler != nullptr)
        mouseStateHandler->mouseUp (e);
}

void ControlElement::enablementChanged()
{
    updateControlState();
}

void ControlElement::setParentControl (ControlElement* parent)
{
    // With a handler, the state is recomputed against the new parent's on-state and value.
    parentControl = parent;
    if (mouseStateHandler != nullptr)
        updateControlState();
    else
        controlStateChanged(); // the borrowed state may differ now
}

ValueAdapter* ControlElement::getValueAdapter()
{
    return parentControl != nullptr ? parentControl->getValueAdapter() : nullptr;
}

ValueAdapter* ControlElement::getParameterValueAdapter()
{
    return getValueAdapter();
}

int ControlElement::getMouseState() const
{
    if (mouseStateHandler != nullptr)
        return mouseStateHandler->getMouseState();
    return parentControl != nullptr ? parentControl->getMouseState() : 0;
}

bool ControlElement::isOn()
{
    if (mouseStateHandler == nullptr)
        return parentControl != nullptr && parentControl->isOn();

    // With its own handler, the element is on only when onFollowsValue is set and the value
    // adapter's index is not zero.
    if (! onFollowsValue)
        return false;
    auto* adapter = getValueAdapter();
    return adapter != nullptr && adapter->getIndex() != 0;
}

ControlState ControlElement::getControlState() const
{
    if (mouseStateHandler != nullptr)
        return controlState;
    return parentControl != nullptr ? parentControl->getControlState() : ControlState::NORMAL;
}

void ControlElement::setControlState (ControlState newState, ControlState oldState)
{
    if (newState == oldState)
        return;
    controlState = newState;
    controlStateChanged();
}

void ControlElement::updateControlState()
{
    if (mouseStateHandler == nullptr)
        return;

    auto state = ControlState::DISABLED;
    bool disabled = false;
    // Any disabled ancestor disables the element; the loop stops at the first one it finds.
    for (const juce::Component* c = this; c != nullptr && ! disabled; c = c->getParentComponent())
        disabled = ! c->isEnabled();

    if (! disabled)
    {
        const int mouse = getMouseState();
        // Mouse states other than 1 and 2 count as 0, and being on adds 3, so an element that is
        // on with mouse state 2 gets state 5.
        const int m = (mouse == 1 || mouse == 2) ? mouse : 0;
        state = static_cast<ControlState> ((isOn() ? 3 : 0) + m);
    }

    // Because setControlState compares with the current state, an unchanged state neither repaints
    // nor calls the hook.
    setControlState (state, controlState);
}

void ControlElement::mouseStateChanged()
{
    if (onMouseStateChange)
    {
        // The hook may delete this element.
        const juce::Component::SafePointer<ControlElement> self (this);
        onMouseStateChange (getMouseState());
        if (self == nullptr)
            return;
    }
    updateControlState();
}

void ControlElement::controlStateChanged()
{
    repaint();
    // The hook receives the state the element reports, whether its own or the borrowed one.
    if (onControlStateChange)
        onControlStateChange (getControlState());
}

void ControlElement::updateAppearance()
{
    repaint();
}

void ControlElement::valueChanged (ValueAdapter&, StateUpdateContext)
{
    repaint();
    updateControlState(); // the on-state may follow the value
}

std::optional<int> ControlElement::getParameterIndex() const
{
    return parameterIndex;
}

void ControlElement::stylesChanged()
{
    repaint();
}

juce::Colour ControlElement::getStateColour (ControlState state,
                                             const ControlStateValuesProvider<const ColourAttribute&>& colours) const
{
    const auto holds = attributeChecker (colours);
    auto s = state;
    // Walks the fallback chain until it reaches a state that has the colour set. When
    // fallbackState returns its own argument the chain has ended, and the default colour is used.
    while (! holds (s))
    {
        const auto next = fallbackState (s);
        if (next == s)
            return AttributeKind<AttributeType::COLOUR>::defaultValue();
        s = next;
    }
    return getAttribute (colours.get (s));
}
} // namespace lullspan
