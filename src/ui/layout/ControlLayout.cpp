/*
 * Carries out the base's id-based access to child elements. Each call looks the element up through
 * the attached composite control. A missing control or an id that finds nothing makes a setter do
 * nothing and a getter return an empty optional.
 */
#include "ui/layout/ControlLayout.h"

#include "ui/controls/CompositeControl.h"

namespace lullspan
{
namespace
{
ControlElement* find (const CompositeControl* control, const ElementId& id)
{
    return control != nullptr ? control->findElement (id) : nullptr;
}
} // namespace

void ControlLayout::setChildBounds (const ElementId& id, const juce::Rectangle<int>& bounds)
{
    if (auto* element = find (control, id))
        element->setBounds (bounds);
}

std::optional<juce::Rectangle<int>> ControlLayout::getChildBounds (const ElementId& id) const
{
    if (auto* element = find (control, id))
        return element->getBounds();
    return std::nullopt;
}

std::optional<juce::Point<int>> ControlLayout::getChildPreferredSize (const ElementId& id) const
{
    if (auto* element = find (control, id))
        return element->getPreferredSize();
    return std::nullopt;
}

juce::Point<int> ControlLayout::getChildPreferredSizeOr (const ElementId& id, const juce::Point<int>& fallback) const
{
    // An absent element yields the fallback, so a caller can size a slot without checking.
    return getChildPreferredSize (id).value_or (fallback);
}

juce::Rectangle<int> ControlLayout::getLayoutArea() const
{
    if (control == nullptr)
        return {};
    // The origin is (0, 0), not the control's position in its parent.
    return { 0, 0, control->getWidth(), control->getHeight() };
}
} // namespace lullspan
