#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lullspan
{

/** A primitive member node as the tree encoder writes it: a node of the
    primitive's type name with "id" (left out when id is empty) and "value". */
juce::ValueTree makeValueTreeMember (const juce::Identifier& type, const juce::String& id, const juce::var& value);

} // namespace lullspan
