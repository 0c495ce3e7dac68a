/*
 * Keeps two flags, pointer over and button down, that the forwarded mouse handlers set, and after
 * each event recomputes one of three states in update. A forced state wins; otherwise a disabled
 * element or ancestor yields none unless reactWhenDisabled is set, and otherwise a visible,
 * unblocked element under the pointer yields down or over. The listener hears only real changes,
 * and componentRef guards against the element's deletion.
 */
#include "ui/mouse/MouseStateHandler.h"

namespace lullspan
{
MouseStateHandler::MouseStateHandler (juce::Component& element, MouseStateListener& listenerToUse)
    : component (&element), listener (&listenerToUse), componentRef (&element)
{
}

void MouseStateHandler::mouseEnter (const juce::MouseEvent&)
{
    isOver = true;
    update();
}

void MouseStateHandler::mouseExit (const juce::MouseEvent&)
{
    isOver = false;
    update();
}

void MouseStateHandler::mouseDown (const juce::MouseEvent&)
{
    isDown = true;
    update();
}

void MouseStateHandler::mouseDrag (const juce::MouseEvent& e)
{
    // While dragging, the button counts as still down; whether the pointer is over comes from a
    // hit test unless stayOverWhileDragging is set.
    isOver = stayOverWhileDragging || isEventOverElement (e);
    isDown = true;
    update();
}

void MouseStateHandler::mouseUp (const juce::MouseEvent& e)
{
    isOver = isEventOverElement (e);
    isDown = false;
    update();
}

bool MouseStateHandler::isEventOverElement (const juce::MouseEvent& e) const
{
    if (componentRef == nullptr)
        return false;

    // During a mouse drag the pointer belongs to the pressed component, and
    // its own over test compares the pointer's real position.
    if (e.source.isMouse())
        return component->isMouseOver (false);

    // Touch and pen events are tested by position: the point must lie inside the element's size,
    // and reallyContains must find the element itself topmost there, excluding its children.
    const auto p = e.getEventRelativeTo (component).position;
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float> (component->getWidth())
           && p.y < static_cast<float> (component->getHeight()) && component->reallyContains (p, false);
}

bool MouseStateHandler::isDisabledWithAncestors() const
{
    for (const juce::Component* c = component; c != nullptr; c = c->getParentComponent())
        if (! c->isEnabled())
            return true;
    return false;
}

bool MouseStateHandler::mayReceiveEvents() const
{
    return component->isVisible() && ! component->isCurrentlyBlockedByAnotherModalComponent();
}

void MouseStateHandler::update()
{
    if (componentRef == nullptr)
        return;

    int newState = none;
    if (forcedState.has_value())
        newState = *forcedState;
    else if (isDisabledWithAncestors() && ! reactWhenDisabled)
        newState = none;
    else if (mayReceiveEvents() && isOver)
        newState = isDown ? down : over;

    if (newState != mouseState)
    {
        mouseState = newState;
        listener->mouseStateChanged();
    }
}
} // namespace lullspan
