#pragma once

#include "ui/attributes/IdentifierAddressHash.h"
#include "ui/controls/ElementId.h"
#include "ui/controls/ElementLayout.h"
#include "ui/controls/ReactiveControl.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace lullspan
{
// A reactive control made of child elements, addressed by index or name and
// arranged by an optional layout. Its look comes from its elements, which
// borrow its state; it owns them as child components.
class CompositeControl : public ReactiveControl
{
public:
    // Takes the carrier over and owns the layout (may be null).
    CompositeControl (const ServiceProvider& provider, ValueAdapterCarrier&& carrier, ElementLayout* layout = nullptr);
    ~CompositeControl() override;

    // Stores the element under the id (a later element with the same name
    // replaces the name's entry; both stay children), adds it as a child,
    // makes this control its parent control, then runs elementAdded.
    void addElement (const ElementId& id, ControlElement* element);

    // Null for an index past the end, an empty slot or an unknown name.
    ControlElement* findElement (const ElementId& id) const;

    const std::vector<ControlElement*>& getElements() const noexcept { return elements; }
    int getNumIndexedElements() const noexcept { return static_cast<int> (elementsByIndex.size()); }
    ElementLayout* getLayout() const noexcept { return controlLayout.get(); }

    void resized() override;
    void addTo (juce::Component& parent, const Placement& placement) override;
    // The layout's preferred size; without a layout the largest preferred
    // width and height among the child elements.
    std::optional<juce::Point<int>> getPreferredSize() override;
    void controlStateChanged() override;
    void valueChanged (ValueAdapter& adapter, StateUpdateContext context) override;
    // Each element selects the control's style index modulo its list count.
    virtual void propagateStyleIndex();
    void styleIndexChanged() override;
    virtual void performLayout();
    virtual void layout();
    // Runs after every addElement.
    virtual void elementAdded() {}

    // The largest preferred width and height of the elements that are
    // children of this control; none when none has a preferred size.
    std::optional<juce::Point<int>> getLargestChildPreferredSize() const;
    // Gives every element that is a child of this control the full bounds.
    void fillWithChildElements();

private:
    std::unique_ptr<ElementLayout> controlLayout;
    std::unordered_map<juce::Identifier, ControlElement*, IdentifierAddressHash> elementsByName;
    std::vector<ControlElement*> elementsByIndex;
    std::vector<ControlElement*> elements;
};
} // namespace lullspan
