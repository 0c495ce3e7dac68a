/*
 * Builds what a TextEntry shows. makeBinding resolves the id through the shared resolver and
 * records the text's placeholders. findPlaceholders locates those placeholders in UTF-8 bytes but
 * reports their positions in characters.
 */
#include "texts/TextBinding.h"

#include "texts/TextPatterns.h"
#include "texts/TextResolver.h"
#include "texts/Utf8.h"

namespace lullspan
{
std::vector<TextEntry::Placeholder> findPlaceholders (const juce::String& text)
{
    std::vector<TextEntry::Placeholder> placeholders;
    const auto bytes = toUtf8Bytes (text);

    size_t counted = 0; // bytes whose characters are in characterPosition
    int characterPosition = 0;

    for (size_t position = 0; const auto match = TextPatterns::findPlaceholder (bytes, position);)
    {
        const auto brace = match->braceOffset();
        // Only the bytes since the previous brace are counted, which keeps the walk linear; in "é
        // {n}" the brace is byte 3 but character 2.
        characterPosition += countUtf8Characters (bytes.data() + counted, brace - counted);
        counted = brace;

        const auto length = (int) (match->length - match->prefixLength); // "{" + name + "}", all ASCII
        placeholders.push_back ({ decodeUtf8 (match->name), characterPosition, length });
        position = match->end();
    }

    return placeholders;
}

std::shared_ptr<const TextEntry::Binding> makeBinding (const juce::String& id, const TextMap& texts, TextResolver& resolver, bool debugMode)
{
    auto binding = std::make_shared<TextEntry::Binding>();
    binding->found = texts.find (id) != texts.end();

    if (binding->found)
        binding->text = resolver.resolve (id);

    // The debug marker gets no placeholders, and outside debug mode a missing id leaves an empty,
    // unfound text.
    if (debugMode && binding->text.isEmpty())
        binding->text = "#" + id;
    else
        binding->placeholders = findPlaceholders (binding->text);

    return binding;
}
} // namespace lullspan
