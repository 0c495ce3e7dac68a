/*
 * Turns stored texts into their final form on demand and caches that form in the map. resolve
 * substitutes each "{@id}" reference with the recursively resolved text of that id, then decodes
 * hex and backslash escapes. The underWay stack holds the ids being resolved, so canInsert can
 * refuse cycles, self-references and chains deeper than maxReferenceDepth. Each refused reference
 * is dropped from the text and reported in the shared error list.
 */
#include "texts/TextResolver.h"

#include "texts/Format.h"
#include "texts/TextPatterns.h"
#include "texts/Utf8.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace lullspan
{
TextResolver::TextResolver (TextMap& textMap, juce::StringArray& errorList)
    : texts (textMap), errors (errorList)
{
}

namespace
{
/** One pass over the text, so that many escapes cost no more than a few. */
std::string replaceAll (const std::string& text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve (text.size());
    size_t copied = 0;

    // Each search resumes after the last replacement, so inserted output is never searched again.
    for (auto found = text.find (from); found != std::string::npos; found = text.find (from, copied))
    {
        result.append (text, copied, found - copied);
        result.append (to);
        copied = found + from.size();
    }

    result.append (text, copied, std::string::npos);
    return result;
}
} // namespace

const juce::String& TextResolver::resolve (const juce::String& id)
{
    // at throws for an unknown id, so callers must check the map first.
    auto& stored = texts.at (id);

    if (stored.resolved)
        return stored.text;

    underWay.push_back (id);

    // References. Inserted texts are not searched again, so the search goes on
    // in the source text after each reference while the result is built aside.
    const auto source = toUtf8Bytes (stored.text);
    std::string working;
    working.reserve (source.size());
    size_t copied = 0;

    while (const auto reference = TextPatterns::findTextReference (source, copied))
    {
        std::string inserted;
        auto insertable = canInsert (reference->name, id);

        if (insertable)
        {
            inserted = toUtf8Bytes (resolve (reference->name));

            const auto removed = reference->length - reference->prefixLength;
            const auto finalSize = working.size() + (reference->braceOffset() - copied) + inserted.size() + (source.size() - reference->end());
            // A reference that does not grow the text is always allowed; otherwise the finished
            // result must stay within maxResolvedTextBytes.
            insertable = inserted.size() <= removed || finalSize <= maxResolvedTextBytes;
        }

        if (! insertable)
        {
            reportUnresolved (reference->name);
            inserted.clear();
        }

        // The character before the reference belongs to the surrounding text.
        working.append (source, copied, reference->braceOffset() - copied);
        working.append (inserted);
        copied = reference->end();
    }

    working.append (source, copied, std::string::npos);

    // Escapes are decoded only after references, so the backslash in "\{@id}" still keeps that
    // reference from matching.
    working = TextPatterns::decodeHexEscapes (working);

    // A zero byte ends the text.
    if (const auto zero = working.find ('\0'); zero != std::string::npos)
        working.resize (zero);

    for (const auto& [escape, character] : { std::pair<std::string_view, std::string_view> { "\\{", "{" },
                                             { "\\}", "}" },
                                             { "\\n", "\n" },
                                             { "\\t", "\t" },
                                             { "\\\"", "\"" } })
        working = replaceAll (working, escape, character);

    // Popped only once this text is complete, so every nested resolve sees this id as under way.
    underWay.pop_back();
    stored.text = decodeUtf8 (working);
    // Marking the text resolved lets later references and entries reuse it without resolving
    // again.
    stored.resolved = true;
    return stored.text;
}

bool TextResolver::canInsert (const juce::String& name, const juce::String& referringId) const
{
    return name != referringId
        && texts.find (name) != texts.end()
        && ! isUnderWay (name)
        && underWay.size() < maxReferenceDepth;
}

bool TextResolver::isUnderWay (const juce::String& id) const
{
    return std::find (underWay.begin(), underWay.end(), id) != underWay.end();
}

void TextResolver::reportUnresolved (const juce::String& name)
{
    errors.add (format ("Unresolved text reference: {0}.", name));
}
} // namespace lullspan
