/*
 * Keeps the set of style lists and the selected position consistent: construction starts with one
 * list, replacing always calls stylesChanged, and styleIndexChanged runs only when the index
 * actually moves.
 */
#include "ui/attributes/Configurable.h"

namespace lullspan
{
Configurable::Configurable() : lists (1)
{
}

const AttributeRegistry& Configurable::getAttributeRegistry() const
{
    return baseAttributeRegistry();
}

void Configurable::replaceLists (AttributeListSet newLists)
{
    if (newLists.empty())
    {
        jassertfalse;
        return;
    }

    const int oldIndex = selectedIndex;
    lists = std::move (newLists);
    // For example, index 2 with two new lists falls back to 0, while index 1 stays.
    const int newIndex = oldIndex >= 0 && oldIndex < static_cast<int> (lists.size()) ? oldIndex : 0;
    if (newIndex != oldIndex)
    {
        selectedIndex = newIndex;
        styleIndexChanged();
    }
    stylesChanged();
}

void Configurable::setSelectedIndex (int newIndex)
{
    if (newIndex < 0 || newIndex >= static_cast<int> (lists.size()))
    {
        jassertfalse;
        return;
    }
    if (newIndex == selectedIndex)
        return;
    selectedIndex = newIndex;
    styleIndexChanged();
}
} // namespace lullspan
