#pragma once

#include "core/state/model/StateUpdateContext.h"
#include "ui/components/ConfigurableElement.h"
#include "ui/controls/ControlState.h"
#include "ui/controls/ControlStateValuesProvider.h"
#include "ui/controls/ParameterControl.h"
#include "ui/mouse/MouseStateListener.h"

#include <functional>
#include <memory>
#include <optional>

namespace lullspan
{
class MouseStateHandler;
class ValueAdapter;

// The base of every drawn element and control. An element with a mouse
// state handler of its own (a reactive control) keeps its own control
// state; a plain element borrows the mouse state, control state, on-state
// and value adapter of the control it belongs to, so that everything drawn
// inside a button shows the button's state. A plain element never takes
// mouse clicks from the control under it.
class ControlElement : public ConfigurableElement, public ParameterControl, public MouseStateListener
{
public:
    explicit ControlElement (const ServiceProvider& provider);
    ~ControlElement() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void enablementChanged() override;

    // The control this element belongs to (null: none).
    virtual void setParentControl (ControlElement* parent);
    ControlElement* getParentControl() const noexcept { return parentControl; }

    // The parent control's adapter; null without a parent.
    virtual ValueAdapter* getValueAdapter();
    // The adapter naming this element's host parameter.
    ValueAdapter* getParameterValueAdapter() override;

    // 0 none, 1 over, 2 down: own handler, else the parent control's, else 0.
    virtual int getMouseState() const;
    virtual bool isOn();
    virtual ControlState getControlState() const;

    // Callers pass the current state as oldState; nothing happens when the
    // two are equal.
    virtual void setControlState (ControlState newState, ControlState oldState);
    // Recomputes the state from enablement, on-state and mouse state (only
    // for an element with its own handler).
    virtual void updateControlState();
    // Told by the mouse state handler.
    void mouseStateChanged() override;
    virtual void controlStateChanged();
    // Redraws after the element's attributes changed.
    virtual void updateAppearance();
    virtual void valueChanged (ValueAdapter& adapter, StateUpdateContext context);
    std::optional<int> getParameterIndex() const override;

    void stylesChanged() override;

    bool hasOwnMouseStateHandler() const noexcept { return mouseStateHandler != nullptr; }
    MouseStateHandler* getMouseStateHandler() const noexcept { return mouseStateHandler.get(); }

    // Whether the selected list holds a value (of any kind) for the
    // attribute the provider names for a state.
    template <typename Attribute>
    std::function<bool (ControlState)> attributeChecker (const ControlStateValuesProvider<const Attribute&>& values) const
    {
        return [this, values] (ControlState state) { return getSelectedList().contains (values.get (state).getId()); };
    }

    // The colour of the state, falling back along the state chain to NORMAL
    // and finally to transparent black.
    juce::Colour getStateColour (ControlState state, const ControlStateValuesProvider<const ColourAttribute&>& colours) const;

    // Hooks for the element's owner: told the new mouse state, and the
    // control state after each change.
    std::function<void (int)> onMouseStateChange;
    std::function<void (ControlState)> onControlStateChange;

    // The element is on while its value index is not 0.
    bool onFollowsValue = false;
    // An explicit host-parameter index.
    std::optional<int> parameterIndex;

protected:
    // Set by the reactive controls only.
    std::unique_ptr<MouseStateHandler> mouseStateHandler;
    ControlElement* parentControl = nullptr;
    // Meaningful only with an own handler.
    ControlState controlState = ControlState::NORMAL;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlElement)
};
} // namespace lullspan
