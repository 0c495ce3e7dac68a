#pragma once

#include "ui/attributes/AttributeListSet.h"
#include "ui/attributes/AttributeRegistry.h"
#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// Holds the style lists of an element and reads and writes attributes in the
// list at the selected style index. Reads never fail: a missing value, or
// one of another kind, reads as the kind's default.
class Configurable
{
public:
    // One empty list, index 0.
    Configurable();
    Configurable (const Configurable&) = default;
    Configurable& operator= (const Configurable&) = default;
    virtual ~Configurable() = default;

    // The vocabulary of the concrete element kind; here the "Base" registry.
    virtual const AttributeRegistry& getAttributeRegistry() const;

    // Called after the selected index changed.
    virtual void styleIndexChanged() {}

    // Called after the content of the lists changed; elements drop cached
    // geometry and repaint.
    virtual void stylesChanged() {}

    template <AttributeType N>
    const AttributeKindType<N>& getAttribute (const ConfigurableAttribute<N>& attribute) const noexcept
    {
        return lists[static_cast<std::size_t> (selectedIndex)].get (attribute);
    }

    // Stores the value in the selected list (replacing a value of any kind),
    // then calls stylesChanged.
    template <AttributeType N>
    void setAttribute (const ConfigurableAttribute<N>& attribute, AttributeKindType<N> value)
    {
        lists[static_cast<std::size_t> (selectedIndex)].set (attribute, std::move (value));
        stylesChanged();
    }

    void setBoolAttribute (const ConfigurableAttribute<AttributeType::BOOL>& attribute, bool value)
    {
        setAttribute (attribute, value);
    }

    const AttributeListSet& getLists() const noexcept { return lists; }
    int getSelectedIndex() const noexcept { return selectedIndex; }
    const AttributeList& getSelectedList() const noexcept { return lists[static_cast<std::size_t> (selectedIndex)]; }

    // Replaces the lists. The index stays when it is still a position of the
    // new lists and becomes 0 otherwise; a changed index calls
    // styleIndexChanged, then stylesChanged runs once. An empty set would
    // leave no list to read: it is ignored (and asserted).
    void replaceLists (AttributeListSet newLists);

    // Selects another list; a position outside the lists is ignored (and
    // asserted). Calls styleIndexChanged when the index changes.
    void setSelectedIndex (int newIndex);

private:
    AttributeListSet lists;
    int selectedIndex = 0;
};
} // namespace lullspan
