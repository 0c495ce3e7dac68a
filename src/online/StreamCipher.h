#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace lullspan
{
// The stored form of downloaded files: one byte holding the header length
// plus one, the header, then the content; header and content are enciphered
// with one keystream drawn from a 64-bit key. The header is derived from the
// key and the content length, so a reader can tell a wrong key or a damaged
// file.
//
// This keeps files from being read or altered casually; it is not meant to
// withstand an attacker.
namespace StreamCipher
{
    juce::MemoryBlock encipher (juce::int64 key, const void* content, size_t size);

    // The content, or nothing when the data was not made with this key or is
    // damaged.
    std::optional<juce::MemoryBlock> decipher (juce::int64 key, const void* stored, size_t size);
} // namespace StreamCipher
} // namespace lullspan
