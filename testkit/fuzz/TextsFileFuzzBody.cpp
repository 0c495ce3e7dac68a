/*
 * Pushes arbitrary bytes through the texts pipeline twice. First the parser and resolver run
 * directly: every parsed id is bound in sorted order and checked for a valid id, resolution, a
 * size bound and placeholder positions. Then a StandardTextManager gets up to maxEntries entries
 * and the same bytes as an inline source; it is verified, and each entry's placeholders are also
 * checked by filling them. Bits 0 and 1 of size choose the two boolean flags, so inputs of
 * different lengths cover both settings.
 */
#include "testkit/fuzz/TextsFileFuzzBody.h"

#include "texts/StandardTextManager.h"
#include "texts/TextBinding.h"
#include "texts/TextEntry.h"
#include "texts/TextPatterns.h"
#include "texts/TextResolver.h"
#include "texts/TextsFileParser.h"
#include "texts/Utf8.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace lullspan::fuzz
{
namespace
{
/** Entries registered with the inline-source manager; enough to exercise
    binding and verification without making every input slow. */
constexpr size_t maxEntries = 64;

/** Every placeholder must point at its own "{name}", and filling all of them
    must change the length by exactly the difference of the values. */
std::string checkPlaceholders (const juce::String& id, const juce::String& text, const std::vector<TextEntry::Placeholder>& placeholders,
                               const TextEntry* entry)
{
    ReplacementMap values;
    auto expectedLength = text.length();

    for (const auto& placeholder : placeholders)
    {
        // The bounds are checked first, so the substring below stays inside text.
        if (placeholder.start < 0 || placeholder.length <= 0 || placeholder.start + placeholder.length > text.length())
            return "placeholder outside its text in " + id.toStdString();

        if (text.substring (placeholder.start, placeholder.start + placeholder.length) != "{" + placeholder.name + "}")
            return "placeholder does not point at {" + placeholder.name.toStdString() + "} in " + id.toStdString();

        // Every placeholder is filled with the two-character "<>", so each one changes the length
        // by 2 minus its own length. For example, "{n}" (3 long) shortens the text by 1.
        values[placeholder.name] = "<>";
        expectedLength += 2 - placeholder.length;
    }

    // The binding pass passes a null entry and so checks positions only; the manager pass also
    // fills the text and compares lengths.
    if (entry != nullptr && entry->getTextWithReplacements (values).length() != expectedLength)
        return "filling every placeholder gave the wrong length for " + id.toStdString();

    return {};
}
} // namespace

std::string runTextsFileInput (const uint8_t* data, size_t size)
{
    // Parser and resolver on the raw bytes.
    auto parsed = TextsFileParser::parse (data, size);
    std::vector<juce::String> ids;

    for (const auto& [id, stored] : parsed.texts)
    {
        if (! TextPatterns::isTextId (id))
            return "parser accepted an invalid id: " + id.toStdString();

        ids.push_back (id);
    }

    // Sorting fixes the binding order regardless of the parsed container's iteration order.
    std::sort (ids.begin(), ids.end());
    TextResolver resolver (parsed.texts, parsed.errors);

    for (const auto& id : ids)
    {
        // Binding resolves the id, which is what the check just below relies on.
        const auto binding = makeBinding (id, parsed.texts, resolver, (size & 1) != 0);

        // at() finds every id here, because the ids were collected from parsed.texts.
        if (! parsed.texts.at (id).resolved)
            return "text left unresolved after binding: " + id.toStdString();

        // The bound is the larger of the resolver's limit and the input size, so texts copied
        // straight from a large input still pass.
        if (binding->text.getNumBytesAsUTF8() > std::max (TextResolver::maxResolvedTextBytes, size))
            return "resolved text grew past its bound: " + id.toStdString();

        if (auto problem = checkPlaceholders (id, binding->text, binding->placeholders, nullptr); ! problem.empty())
            return problem;
    }

    // The whole manager on the same input as an inline source.
    StandardTextManager manager;
    std::vector<std::unique_ptr<TextEntry>> entries;

    for (size_t i = 0; i < ids.size() && i < maxEntries; ++i)
        entries.push_back (std::make_unique<TextEntry> (manager, ids[i].toRawUTF8(), std::unordered_set<juce::String> { "value" }));

    // The raw bytes are decoded as UTF-8 and used whole as the inline source; bit 1 of size picks
    // the flag.
    manager.setSource ({ TextSource::Inline, decodeUtf8 (reinterpret_cast<const char*> (data), size) }, (size & 2) != 0);
    manager.verify();

    for (const auto& entry : entries)
        if (auto problem = checkPlaceholders (entry->getId(), entry->getText(), entry->getPlaceholders(), entry.get()); ! problem.empty())
            return problem;

    return {};
}
} // namespace lullspan::fuzz
