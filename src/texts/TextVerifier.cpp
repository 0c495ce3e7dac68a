/*
 * Builds the verifier's messages by comparing a text map with the entries that code declares. Each
 * helper returns one message or an empty string. findDisagreements trims the non-empty ones and
 * collects them in a fixed order: unused texts, then missing texts, then one mismatch message for
 * each entry whose text the map holds. Sets make the membership checks fast, and lists taken from
 * unordered sets are sorted before they are printed.
 */
#include "texts/TextVerifier.h"

#include "texts/TextEntry.h"

#include <algorithm>
#include <unordered_set>

namespace lullspan::TextVerifier
{
namespace
{
juce::StringArray sorted (juce::StringArray names)
{
    // sort (false) compares case-sensitively, so "Zeta" comes before "alpha".
    names.sort (false);
    return names;
}

template <typename Container>
juce::StringArray toStringArray (const Container& names)
{
    juce::StringArray result;

    for (const auto& name : names)
        result.add (name);

    return result;
}

juce::String unusedTexts (const TextMap& texts, const std::vector<TextEntry*>& entries)
{
    std::unordered_set<juce::String> used;

    for (const auto* entry : entries)
        used.insert (entry->getId());

    juce::StringArray unused;

    // An id counts as unused when no entry carries it.
    for (const auto& [id, stored] : texts)
        if (used.count (id) == 0)
            unused.add (id);

    if (unused.isEmpty())
        return {};

    juce::String message ("Unused Texts:");

    for (const auto& id : sorted (unused))
        message << "\n    " << id;

    return message;
}

juce::String missingTexts (const TextMap& texts, const std::vector<TextEntry*>& entries)
{
    juce::String message;

    for (const auto* entry : entries)
    {
        // Missing entries are listed in the vector's order, not sorted.
        if (texts.count (entry->getId()) != 0)
            continue;

        if (message.isEmpty())
            message = "Missing Texts:";

        message << "\n    " << entry->getId();

        // The declared names follow the id in parentheses with no space; an entry declaring b and
        // a prints as "id(a, b)".
        if (! entry->getDeclaredNames().empty())
            message << "(" << sorted (toStringArray (entry->getDeclaredNames())).joinIntoString (", ") << ")";
    }

    return message;
}

juce::String replacementMismatch (const TextEntry& entry)
{
    std::unordered_set<juce::String> used;

    for (const auto& placeholder : entry.getPlaceholders())
        used.insert (placeholder.name);

    const auto& declared = entry.getDeclaredNames();
    juce::StringArray missing, undeclared;

    // missing means declared but never used as a placeholder; undeclared means used but not
    // declared. A placeholder repeated in the text counts once because of the set.
    for (const auto& name : declared)
        if (used.count (name) == 0)
            missing.add (name);

    for (const auto& name : used)
        if (declared.count (name) == 0)
            undeclared.add (name);

    if (missing.isEmpty() && undeclared.isEmpty())
        return {};

    juce::String message ("Replacement mismatch: " + entry.getId());

    for (const auto& name : sorted (missing))
        message << "\n    - missing: " << name;

    for (const auto& name : sorted (undeclared))
        message << "\n    - undeclared: " << name;

    return message;
}
} // namespace

juce::StringArray findDisagreements (const TextMap& texts, const std::vector<TextEntry*>& entries)
{
    juce::StringArray messages;

    auto addTrimmed = [&messages] (const juce::String& message)
    {
        if (message.isNotEmpty())
            messages.add (message.trim());
    };

    addTrimmed (unusedTexts (texts, entries));
    addTrimmed (missingTexts (texts, entries));

    // Only entries whose text the map holds are checked, so a missing text gives no mismatch
    // message.
    for (const auto* entry : entries)
        if (texts.count (entry->getId()) != 0)
            addTrimmed (replacementMismatch (*entry));

    return messages;
}
} // namespace lullspan::TextVerifier
