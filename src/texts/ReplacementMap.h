#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace lullspan
{
/** Placeholder name to the value it is replaced by. */
using ReplacementMap = std::unordered_map<juce::String, juce::String>;

/** A map holding one name and its value. */
inline ReplacementMap makeReplacementMap (const juce::String& name, const juce::String& value)
{
    return ReplacementMap { { name, value } };
}
} // namespace lullspan
