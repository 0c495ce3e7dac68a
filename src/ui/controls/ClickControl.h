#pragma once

#include "ui/controls/CompositeControl.h"

#include <functional>
#include <type_traits>

namespace lullspan
{
// A composite control that fires a click: the virtual clicked for
// subclasses, then onClick for the screen code. A click needs a press and a
// release over the control (or only the press with clickOnMouseDown), never
// carries Control, Option and Command together and never reaches a control
// that is disabled or inside a disabled component.
class ClickControl : public CompositeControl
{
public:
    ClickControl (const ServiceProvider& provider, ValueAdapterCarrier&& carrier, ElementLayout* layout = nullptr);
    ~ClickControl() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintOverChildren (juce::Graphics&) override {}

    // The subclass action, run before onClick.
    virtual void clicked (juce::ModifierKeys) {}

    // clicked, then onClick while the control still exists; nothing when the
    // control or an ancestor is disabled.
    void performClick (juce::ModifierKeys modifiers);

    // Stores a callable that takes no arguments; it ignores the modifiers.
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&>>>
    void setOnClick (F f)
    {
        onClick = [click = std::move (f)] (juce::ModifierKeys) mutable { click(); };
    }

    bool clickOnMouseDown = false;
    std::function<void (juce::ModifierKeys)> onClick;
};
} // namespace lullspan
