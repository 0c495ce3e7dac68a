/*
 * Builds attribute ids as the registry name, "#", then the attribute name.
 */
#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
juce::Identifier makeAttributeId (const AttributeRegistry& registry, const char* name)
{
    return juce::Identifier (registry.getName() + "#" + name);
}
} // namespace lullspan
