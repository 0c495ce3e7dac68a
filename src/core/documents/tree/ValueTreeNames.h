#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{

/** The property names of state document trees, interned once. */
namespace ValueTreeNames
{
    /** A member node's member name. */
    const juce::Identifier& id();

    /** A primitive node's value. */
    const juce::Identifier& value();

    /** The type version of the root (and the metadata member's version text). */
    const juce::Identifier& version();

    /** Marks a variant node that holds no value. */
    const juce::Identifier& empty();
}

} // namespace lullspan
