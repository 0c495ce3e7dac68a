#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string>

namespace lullspan
{
/** Decodes UTF-8 bytes into a string. A zero byte ends the text; every byte
    that does not belong to a well-formed sequence (stray continuation bytes,
    truncated or overlong sequences, surrogates, values above U+10FFFF)
    becomes U+FFFD, so the result is always valid text. */
juce::String decodeUtf8 (const char* data, size_t size);

inline juce::String decodeUtf8 (const std::string& bytes)
{
    return decodeUtf8 (bytes.data(), bytes.size());
}

/** The UTF-8 bytes of a string. */
inline std::string toUtf8Bytes (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

/** The number of characters that a well-formed UTF-8 byte range holds. */
int countUtf8Characters (const char* data, size_t size);
} // namespace lullspan
