/*
 * Holds an entry's binding as an atomically swapped shared pointer. Readers on any thread take a
 * snapshot through currentBinding and use it without locks while the manager replaces it.
 * getTextWithReplacements walks the snapshot's placeholder list once, turning character positions
 * into UTF-8 byte offsets as it goes.
 */
#include "texts/TextEntry.h"

#include "texts/TextManager.h"
#include "texts/Utf8.h"

#include <atomic>
#include <string>

namespace lullspan
{
namespace
{
const std::shared_ptr<const TextEntry::Binding>& unboundBinding()
{
    // A single shared empty binding stands in for none, so currentBinding never returns null.
    static const auto empty = std::make_shared<const TextEntry::Binding>();
    return empty;
}
} // namespace

TextEntry::TextEntry (TextManager& owner, const char* textId, std::unordered_set<juce::String> names)
    : manager (owner),
      id (textId != nullptr ? juce::String (textId) : juce::String()),
      declaredNames (std::move (names)),
      binding (unboundBinding())
{
    // Called last, once every member is set, because the manager binds the entry during this call.
    manager.registerEntry (this);
}

juce::String TextEntry::getTextWithReplacements (const ReplacementMap& values) const
{
    const auto bound = currentBinding();

    if (bound->text.isEmpty() || values.empty())
        return bound->text;

    // One pass from front to back: replacing sections of a juce::String one
    // by one would copy the whole text for every placeholder.
    const auto text = toUtf8Bytes (bound->text);
    std::string result;
    result.reserve (text.size());

    size_t copied = 0;      // bytes of text already in result
    size_t scanned = 0;     // byte offset of character scannedChars
    int scannedChars = 0;

    const auto advance = [&text, &scanned, &scannedChars] (int characters)
    {
        // Each character is one lead byte plus any following continuation bytes of the form
        // 10xxxxxx.
        for (; characters > 0 && scanned < text.size(); --characters, ++scannedChars)
            for (++scanned; scanned < text.size() && ((unsigned char) text[scanned] & 0xc0) == 0x80;)
                ++scanned;
    };

    for (const auto& placeholder : bound->placeholders)
    {
        const auto value = values.find (placeholder.name);

        // A name missing from the map leaves copied in place, so that placeholder is later copied
        // as written. Example: with "Hi {name}!" and name mapped to "Bo", the walk advances 3,
        // copies "Hi ", adds "Bo", skips 6 and finally appends "!".
        if (value == values.end() || placeholder.start < scannedChars)
            continue;

        advance (placeholder.start - scannedChars);
        result.append (text, copied, scanned - copied);
        result += toUtf8Bytes (value->second);
        advance (placeholder.length);
        copied = scanned;
    }

    result.append (text, copied, std::string::npos);
    return decodeUtf8 (result);
}

void TextEntry::setBinding (std::shared_ptr<const Binding> newBinding)
{
    std::atomic_store (&binding, newBinding != nullptr ? std::move (newBinding) : unboundBinding());
}

std::shared_ptr<const TextEntry::Binding> TextEntry::currentBinding() const
{
    return std::atomic_load (&binding);
}
} // namespace lullspan
