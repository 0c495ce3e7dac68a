#pragma once

#include "texts/TextMap.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <vector>

namespace lullspan
{
/** Resolves stored texts in place: "{@id}" references are replaced by the
    resolved text of that id, then hex escapes ("\x41"), then the backslash
    escapes for braces, line feed, tab and double quote. Each text is resolved
    once and remembered. A reference that cannot be resolved is removed and
    reported as "Unresolved text reference: {0}.". */
class TextResolver
{
public:
    /** References nested deeper than this are not followed. */
    static constexpr size_t maxReferenceDepth = 32;

    /** A reference whose insertion would make a text longer than this (in
        UTF-8 bytes) is not inserted. */
    static constexpr size_t maxResolvedTextBytes = 64 * 1024;

    TextResolver (TextMap& texts, juce::StringArray& errors);

    /** The resolved text of id; the map must hold id. */
    const juce::String& resolve (const juce::String& id);

private:
    bool canInsert (const juce::String& name, const juce::String& referringId) const;
    bool isUnderWay (const juce::String& id) const;
    void reportUnresolved (const juce::String& name);

    TextMap& texts;
    juce::StringArray& errors;
    std::vector<juce::String> underWay;
};
} // namespace lullspan
