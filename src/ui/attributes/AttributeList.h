#pragma once

#include "ui/attributes/AttributeEntry.h"
#include "ui/attributes/AttributeValue.h"
#include "ui/attributes/IdentifierAddressHash.h"

#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace lullspan
{
// One style of one element: attribute values by attribute id. A value type;
// iteration order carries no meaning.
class AttributeList
{
public:
    using Map = std::unordered_map<juce::Identifier, AttributeValue, IdentifierAddressHash>;

    AttributeList();

    // Built in entry order; the first entry for an id wins, and an entry
    // that refers to another attribute takes the value the list holds for it
    // at that point (none when that attribute comes later: it stays empty).
    AttributeList (std::initializer_list<AttributeEntry> entries);
    explicit AttributeList (const std::vector<AttributeEntry>& entries);

    // A copy of base with every value of overrides laid over it, whatever
    // the kinds (an empty override value empties the entry).
    static AttributeList merged (const AttributeList& base, const AttributeList& overrides);

    // The value stored under the id, or null.
    const AttributeValue* find (const juce::Identifier& id) const
    {
        const auto it = values.find (id);
        return it != values.end() ? &it->second : nullptr;
    }

    // The kind-N value under the attribute's id, or the kind's default.
    template <AttributeType N>
    const AttributeKindType<N>& get (const ConfigurableAttribute<N>& attribute) const noexcept
    {
        const auto it = values.find (attribute.getId());
        if (it == values.end())
            return AttributeKind<N>::defaultValue();
        return it->second.template getOrDefault<N>();
    }

    // Stores the value under the id, replacing a value of any kind.
    void set (const juce::Identifier& id, AttributeValue value) { values.insert_or_assign (id, std::move (value)); }

    template <AttributeType N>
    void set (const ConfigurableAttribute<N>& attribute, AttributeKindType<N> value)
    {
        set (attribute.getId(), AttributeValue (std::move (value)));
    }

    bool contains (const juce::Identifier& id) const { return values.find (id) != values.end(); }
    int size() const noexcept { return static_cast<int> (values.size()); }
    bool isEmpty() const noexcept { return values.empty(); }
    const Map& getValues() const noexcept { return values; }

    bool operator== (const AttributeList& other) const { return values == other.values; }
    bool operator!= (const AttributeList& other) const { return ! operator== (other); }

private:
    template <typename Entries>
    void addEntries (const Entries& entries);

    Map values;
};
} // namespace lullspan
