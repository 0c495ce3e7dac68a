#pragma once

#include "core/state/intbased/EnumStateTraits.h"
#include "core/state/intbased/IntBasedStateStringConverter.h"

#include <unordered_map>
#include <vector>

namespace lullspan
{
// Shows the N values of the enumeration E by name and reads names back
// (exact, case-sensitive). Indices outside 0 to N - 1 are shown in decimal,
// and texts that are no name are read as decimal indices.
template <typename E>
class EnumStateStringConverter : public IntBasedStateStringConverter
{
public:
    static constexpr int numValues = EnumStateTraits<E>::numValues;

    // table: N pairs whose indices are 0 to N - 1; when a name appears twice,
    // reading it gives the first pair's index.
    explicit EnumStateStringConverter (const std::vector<EnumName>& table)
        : names (static_cast<std::size_t> (numValues))
    {
        jassert (static_cast<int> (table.size()) == numValues);
        nameToIndex.max_load_factor (1.0f);
        for (const auto& entry : table)
        {
            if (entry.index < 0 || entry.index >= numValues)
            {
                jassertfalse;
                continue;
            }
            names[static_cast<std::size_t> (entry.index)] = entry.name;
            nameToIndex.emplace (entry.name, entry.index);
        }
    }

    juce::String toString (int index) const override
    {
        if (index >= 0 && index < numValues)
            return names[static_cast<std::size_t> (index)];
        return IntBasedStateStringConverter::toString (index);
    }

    int fromString (const juce::String& text) const override
    {
        const auto found = nameToIndex.find (text);
        if (found != nameToIndex.end())
            return found->second;
        return IntBasedStateStringConverter::fromString (text);
    }

private:
    std::vector<juce::String> names;
    std::unordered_map<juce::String, int> nameToIndex;
};
} // namespace lullspan
