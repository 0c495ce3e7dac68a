/*
 * Builds one primitive member node by hand, with the same node name, id and value properties that
 * the tree encoder writes for a primitive member.
 */
#include "core/documents/tree/ValueTreeMember.h"

#include "core/documents/tree/ValueTreeNames.h"

namespace lullspan
{

juce::ValueTree makeValueTreeMember (const juce::Identifier& type, const juce::String& id, const juce::var& value)
{
    juce::ValueTree node (type);

    // An empty id leaves the property off, as for a root node.
    if (id.isNotEmpty())
        node.setProperty (ValueTreeNames::id(), id, nullptr);

    node.setProperty (ValueTreeNames::value(), value, nullptr);
    return node;
}

} // namespace lullspan
