#pragma once

#include "ui/controls/ElementId.h"
#include "ui/controls/ElementLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace lullspan
{
// Sizes a composite control and places its child elements. The base reaches
// the children by id; an id that names no element, an index past the list
// or an empty slot counts as absent and is ignored.
class ControlLayout : public ElementLayout
{
public:
    ~ControlLayout() override = default;

    virtual void setChildBounds (const ElementId& id, const juce::Rectangle<int>& bounds);
    virtual std::optional<juce::Rectangle<int>> getChildBounds (const ElementId& id) const;
    virtual std::optional<juce::Point<int>> getChildPreferredSize (const ElementId& id) const;
    virtual juce::Point<int> getChildPreferredSizeOr (const ElementId& id, const juce::Point<int>& fallback) const;
    // (0, 0, control width, control height); empty without a control.
    virtual juce::Rectangle<int> getLayoutArea() const;

    void setControl (CompositeControl* owner) noexcept override { control = owner; }
    CompositeControl* getControl() const noexcept { return control; }

protected:
    CompositeControl* control = nullptr;
};
} // namespace lullspan
