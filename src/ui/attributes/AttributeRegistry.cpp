/*
 * Keeps each element kind's attributes by id as non-owning pointers, with one shared "Base"
 * registry made on first use. withBaseEntries copies a kind's map and then adds base attributes
 * only under ids the kind lacks, because emplace never replaces an entry.
 */
#include "ui/attributes/AttributeRegistry.h"

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
AttributeRegistry::AttributeRegistry (juce::String kindName) : name (std::move (kindName))
{
    attributes.max_load_factor (1.0f);
}

AttributeRegistry AttributeRegistry::withBaseEntries (const AttributeRegistry& own)
{
    AttributeRegistry result (own.name);
    result.attributes = own.attributes;
    for (const auto& [id, attribute] : baseAttributeRegistry().attributes)
        result.attributes.emplace (id, attribute);
    return result;
}

bool AttributeRegistry::add (const ConfigurableAttributeBase& attribute)
{
    // emplace leaves an existing entry alone, so .second is false for a second attribute under the
    // same id.
    return attributes.emplace (attribute.getId(), &attribute).second;
}

const ConfigurableAttributeBase* AttributeRegistry::find (const juce::Identifier& id) const
{
    const auto it = attributes.find (id);
    return it != attributes.end() ? it->second : nullptr;
}

AttributeRegistry& baseAttributeRegistry()
{
    static AttributeRegistry registry ("Base");
    return registry;
}
} // namespace lullspan
