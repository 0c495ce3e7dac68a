#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>
#include <string>

namespace lullspan::TextPatterns
{
/** Longest text id or placeholder name that is recognised. The regular
    expression engine recurses once per matched character, so longer runs are
    never handed to it: they are simply not ids, references or placeholders. */
constexpr size_t maxIdentifierLength = 128;

/** A "{@id}" reference or a "{name}" placeholder found in UTF-8 bytes. The
    match may begin with the one character before the brace, which belongs to
    the surrounding text. */
struct Match
{
    size_t start = 0;        ///< byte offset of the match
    size_t length = 0;       ///< bytes of the whole match
    size_t prefixLength = 0; ///< 0 or 1: the character before the brace
    std::string name;

    size_t braceOffset() const { return start + prefixLength; }
    size_t end() const { return start + length; }
};

/** Whether the whole text is a valid text id. */
bool isTextId (const juce::String& text);

/** The first "{@id}" at or after from that is not preceded by a backslash.
    A search starting inside the text lets "^" match at from. */
std::optional<Match> findTextReference (const std::string& utf8, size_t from);

/** The first "{name}" at or after from that is not preceded by a backslash. */
std::optional<Match> findPlaceholder (const std::string& utf8, size_t from);

/** Replaces every backslash, "x" and two letters or digits by one byte made
    of the hex digits among them. */
std::string decodeHexEscapes (const std::string& utf8);
} // namespace lullspan::TextPatterns
