/*
 * Builds attribute lists from entry sequences and lays one list over another. Both entry
 * constructors go through addEntries, which walks the entries in order and stores either each
 * entry's own value or a copy of the value it refers to.
 */
#include "ui/attributes/AttributeList.h"

namespace lullspan
{
AttributeList::AttributeList()
{
    // Lets the table grow only once it averages more than one element per bucket.
    values.max_load_factor (1.0f);
}

AttributeList::AttributeList (std::initializer_list<AttributeEntry> entries) : AttributeList()
{
    addEntries (entries);
}

AttributeList::AttributeList (const std::vector<AttributeEntry>& entries) : AttributeList()
{
    addEntries (entries);
}

template <typename Entries>
void AttributeList::addEntries (const Entries& entries)
{
    for (const auto& entry : entries)
    {
        // An id already present is skipped, so the first entry wins: {a = 1, a = 2} keeps 1.
        if (values.find (entry.id) != values.end())
            continue;

        if (entry.sameAs == nullptr)
        {
            values.emplace (entry.id, entry.value);
            continue;
        }

        // Copied before inserting: the insertion may rehash the map.
        const auto* referenced = find (*entry.sameAs);
        // A reference to an id not yet added gives an empty value, not the later entry's value.
        AttributeValue value = referenced != nullptr ? *referenced : AttributeValue();
        values.emplace (entry.id, std::move (value));
    }
}

AttributeList AttributeList::merged (const AttributeList& base, const AttributeList& overrides)
{
    AttributeList result (base);
    // insert_or_assign lets every override replace the base value, empty values included.
    for (const auto& [id, value] : overrides.values)
        result.values.insert_or_assign (id, value);
    return result;
}
} // namespace lullspan
