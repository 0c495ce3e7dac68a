#pragma once

#include "texts/TextMap.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace lullspan
{
class TextEntry;

/** Compares the texts a source defines with the entries that code declares:
    texts no entry uses ("Unused Texts:"), entries the source lacks ("Missing
    Texts:") and placeholders that differ from the names the code fills in
    ("Replacement mismatch: "). Ids and names inside one message are sorted. */
namespace TextVerifier
{
juce::StringArray findDisagreements (const TextMap& texts, const std::vector<TextEntry*>& entries);
}
} // namespace lullspan
