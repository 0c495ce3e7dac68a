#pragma once

#include "ui/mouse/MouseStateListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace lullspan
{
// Turns the mouse events of one control element into its mouse state and
// tells the element's listener when that state changes. The element forwards
// its enter, exit, down, drag and up events here.
class MouseStateHandler : public juce::MouseListener
{
public:
    enum State
    {
        none = 0,
        over = 1,
        down = 2
    };

    // The listener is usually the element itself; both outlive the handler.
    MouseStateHandler (juce::Component& element, MouseStateListener& listener);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    virtual const int& getMouseState() const noexcept { return mouseState; }

    // Recomputes the state from the flags, the element's enablement and
    // visibility and any modal component; notifies the element on a change.
    virtual void update();

    // false: a disabled element or ancestor forces state 0.
    bool reactWhenDisabled = false;
    // true: a drag keeps the pointer counted as over without a hit test.
    bool stayOverWhileDragging = false;
    // When present, replaces the computed state.
    std::optional<int> forcedState;

private:
    bool isEventOverElement (const juce::MouseEvent& e) const;
    bool isDisabledWithAncestors() const;
    bool mayReceiveEvents() const;

    juce::Component* component;
    MouseStateListener* listener;
    juce::WeakReference<juce::Component> componentRef;
    bool isOver = false;
    bool isDown = false;
    int mouseState = none;

    JUCE_DECLARE_NON_COPYABLE (MouseStateHandler)
};
} // namespace lullspan
