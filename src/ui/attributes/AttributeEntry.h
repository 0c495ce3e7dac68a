#pragma once

#include "ui/attributes/AttributeValue.h"
#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// One entry of the lists from which styles build an AttributeList: an
// attribute id with its value, or with a reference to another attribute
// whose value (as the list being built already holds it) the entry takes.
struct AttributeEntry
{
    juce::Identifier id;
    AttributeValue value;
    const juce::Identifier* sameAs = nullptr;

    AttributeEntry (juce::Identifier entryId, AttributeValue entryValue, const juce::Identifier* sameAsId = nullptr)
        : id (std::move (entryId)), value (std::move (entryValue)), sameAs (sameAsId)
    {
    }

    // A value of the attribute's own kind.
    template <AttributeType N>
    AttributeEntry (const ConfigurableAttribute<N>& attribute, AttributeKindType<N> entryValue)
        : id (attribute.getId()), value (std::move (entryValue))
    {
    }

    // The value that the list holds for `other` when this entry is reached.
    template <AttributeType N>
    static AttributeEntry sameAsAttribute (const ConfigurableAttribute<N>& attribute, const ConfigurableAttribute<N>& other)
    {
        return AttributeEntry (attribute.getId(), AttributeValue(), &other.getId());
    }

    // A palette whose single pair gives slot 0 the colour.
    static AttributeEntry fromPaletteColour (const ConfigurableAttribute<AttributeType::PALETTE>& attribute, juce::Colour colour)
    {
        return AttributeEntry (attribute, SvgPalette::singleColour (colour));
    }
};
} // namespace lullspan
