/*
 * Keeps a composite control's child elements in three tables: a name map, an index vector with
 * null gaps, and the list of every element in the order it was added. State, value and style
 * changes walk that list. The elements become child components, so the component base deletes
 * them; the tables only point at them. Layout runs through the owned ElementLayout when there is
 * one, otherwise each child element fills the whole control. It is triggered by resized, layout or
 * addTo.
 */
#include "ui/controls/CompositeControl.h"

#include "ui/components/Placement.h"

#include <algorithm>

namespace lullspan
{
CompositeControl::CompositeControl (const ServiceProvider& p, ValueAdapterCarrier&& carrier, ElementLayout* layoutToOwn)
    : ReactiveControl (p, carrier), controlLayout (layoutToOwn)
{
    // A load factor of one lets the name map fill its buckets before it rehashes.
    elementsByName.max_load_factor (1.0f);
    if (controlLayout != nullptr)
        controlLayout->setControl (this);
}

// The element tables go first; the elements themselves are deleted as child
// components by the component base.
CompositeControl::~CompositeControl()
{
    elementsByName.clear();
    elementsByIndex.clear();
    elements.clear();
    controlLayout.reset();
}

void CompositeControl::addElement (const ElementId& id, ControlElement* element)
{
    jassert (element != nullptr);
    if (element == nullptr)
        return;

    if (id.isNamed())
    {
        elementsByName.insert_or_assign (id.name, element);
    }
    else
    {
        // Slots grow as needed, leaving null gaps: adding index 3 to an empty control gives four
        // slots, three of them null.
        const auto slot = static_cast<std::size_t> (id.index);
        if (elementsByIndex.size() < slot + 1)
            elementsByIndex.resize (slot + 1, nullptr);
        elementsByIndex[slot] = element;
    }
    // Every added element is listed, including one whose name or index replaced an earlier entry.
    elements.push_back (element);
    addChildComponent (element, -1);
    element->setParentControl (this);
    elementAdded();
}

ControlElement* CompositeControl::findElement (const ElementId& id) const
{
    if (id.isNamed())
    {
        const auto it = elementsByName.find (id.name);
        return it != elementsByName.end() ? it->second : nullptr;
    }
    const auto slot = static_cast<std::size_t> (id.index);
    return slot < elementsByIndex.size() ? elementsByIndex[slot] : nullptr;
}

void CompositeControl::resized()
{
    performLayout();
}

void CompositeControl::addTo (juce::Component& parent, const Placement& placement)
{
    // The current size, taken before the preferred size and the placement can change it.
    const auto sizeBefore = getBounds().getBottomRight() - getPosition();
    if (const auto size = getPreferredSize())
        setSize (size->x, size->y);
    placement.applyTo (*this);
    setVisible (true);
    parent.addChildComponent (this, -1);
    // JUCE sends no resized() for an unchanged size.
    if (getWidth() == sizeBefore.x && getHeight() == sizeBefore.y)
        performLayout();
}

std::optional<juce::Point<int>> CompositeControl::getPreferredSize()
{
    if (controlLayout != nullptr)
        return controlLayout->getPreferredSize();
    return getLargestChildPreferredSize();
}

std::optional<juce::Point<int>> CompositeControl::getLargestChildPreferredSize() const
{
    bool any = false;
    juce::Point<int> largest;
    for (auto* element : elements)
    {
        // Elements moved to another parent stay in the list but are skipped here.
        if (element->getParentComponent() != this)
            continue;
        if (const auto size = element->getPreferredSize())
        {
            any = true;
            // Width and height are maximised separately: sizes 30x10 and 20x40 give 30x40.
            largest = { std::max (largest.x, size->x), std::max (largest.y, size->y) };
        }
    }
    return any ? std::optional<juce::Point<int>> (largest) : std::nullopt;
}

void CompositeControl::fillWithChildElements()
{
    const auto bounds = getLocalBounds();
    for (auto* element : elements)
        if (element->getParentComponent() == this)
            element->setBounds (bounds);
}

void CompositeControl::controlStateChanged()
{
    const juce::Component::SafePointer<CompositeControl> self (this);
    ReactiveControl::controlStateChanged();
    // Elements may be added or the control deleted by a hook meanwhile.
    for (std::size_t i = 0; self != nullptr && i < elements.size(); ++i)
        elements[i]->controlStateChanged();
}

void CompositeControl::valueChanged (ValueAdapter& a, StateUpdateContext context)
{
    const juce::Component::SafePointer<CompositeControl> self (this);
    // Elements hear of the change before the control's own handling, and a handler that deletes
    // the control stops the loop.
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        elements[i]->valueChanged (a, context);
        if (self == nullptr)
            return;
    }
    ReactiveControl::valueChanged (a, context);
}

void CompositeControl::propagateStyleIndex()
{
    const juce::Component::SafePointer<CompositeControl> self (this);
    for (std::size_t i = 0; self != nullptr && i < elements.size(); ++i)
    {
        auto* element = elements[i];
        // A list count of zero counts as one, so the modulo is always defined: control index 5
        // with three lists selects 2.
        const int count = std::max (1, static_cast<int> (element->getLists().size()));
        const int index = getSelectedIndex() % count;
        // A negative result leaves the element as it is, as does an index the element already has.
        if (index < 0 || index == element->getSelectedIndex())
            continue;
        const juce::Component::SafePointer<ControlElement> elementRef (element);
        element->setSelectedIndex (index);
        // The restyle runs only when neither the control nor the element was deleted while the
        // index was being selected.
        if (self != nullptr && elementRef != nullptr)
            element->stylesChanged();
    }
}

void CompositeControl::styleIndexChanged()
{
    propagateStyleIndex();
}

void CompositeControl::performLayout()
{
    if (controlLayout != nullptr)
        controlLayout->performLayout();
    else
        fillWithChildElements();
}

void CompositeControl::layout()
{
    performLayout();
}
} // namespace lullspan
