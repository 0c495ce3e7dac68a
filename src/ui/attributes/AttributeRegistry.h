#pragma once

#include "ui/attributes/IdentifierAddressHash.h"

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace lullspan
{
class ConfigurableAttributeBase;

// The style vocabulary of one element kind: its attributes by id. Attributes
// register themselves when they are constructed (during static
// initialisation); the registry does not own them. The first attribute
// registered under an id stays.
class AttributeRegistry
{
public:
    using Map = std::unordered_map<juce::Identifier, const ConfigurableAttributeBase*, IdentifierAddressHash>;

    explicit AttributeRegistry (juce::String kindName);

    AttributeRegistry (const AttributeRegistry&) = delete;
    AttributeRegistry& operator= (const AttributeRegistry&) = delete;
    AttributeRegistry (AttributeRegistry&&) = default;

    // A registry with the name and attributes of the kind's own registry plus
    // every attribute of the "Base" registry whose id it lacks.
    static AttributeRegistry withBaseEntries (const AttributeRegistry& own);

    const juce::String& getName() const noexcept { return name; }

    // Adds the attribute unless its id is registered already; true when added.
    bool add (const ConfigurableAttributeBase& attribute);

    // The attribute registered under the id, or null.
    const ConfigurableAttributeBase* find (const juce::Identifier& id) const;

    int size() const noexcept { return static_cast<int> (attributes.size()); }
    const Map& getAttributes() const noexcept { return attributes; }

private:
    juce::String name;
    Map attributes;
};

// The registry that a plain Configurable answers, and the source of every
// kind's base entries. No attribute registers in it.
AttributeRegistry& baseAttributeRegistry();
} // namespace lullspan
