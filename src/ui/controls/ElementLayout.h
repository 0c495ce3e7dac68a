#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace lullspan
{
class CompositeControl;

// What a composite control asks of the layout it owns: its preferred size
// and the placing of its child elements. The layouts themselves (see
// ControlLayout) build on the controls.
class ElementLayout
{
public:
    virtual ~ElementLayout() = default;

    // Set by the control that takes the layout over.
    virtual void setControl (CompositeControl* owner) noexcept = 0;

    // The preferred size of the whole control.
    virtual std::optional<juce::Point<int>> getPreferredSize() = 0;

    // Places the children.
    virtual void performLayout() = 0;
};
} // namespace lullspan
