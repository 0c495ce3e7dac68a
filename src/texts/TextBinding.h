#pragma once

#include "texts/TextEntry.h"
#include "texts/TextMap.h"

#include <memory>
#include <vector>

namespace lullspan
{
class TextResolver;

/** The "{name}" placeholders of a text, in text order, with their positions
    counted in characters. */
std::vector<TextEntry::Placeholder> findPlaceholders (const juce::String& text);

/** What an entry with this id shows: the resolved text of the id (resolved
    now if need be), or nothing when the map lacks it; in debug mode an empty
    text shows "#" and the id. */
std::shared_ptr<const TextEntry::Binding> makeBinding (const juce::String& id, const TextMap& texts, TextResolver& resolver, bool debugMode);
} // namespace lullspan
