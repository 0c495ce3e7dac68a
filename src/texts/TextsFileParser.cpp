/*
 * Turns the raw bytes of a texts file into a map from id to unresolved text, plus parse messages.
 * readLines cuts the bytes into decoded lines. parseLines then walks them with one index,
 * switching between finding an id line and gathering the indented text lines after it, and it
 * skips blank and comment lines throughout. Text lines are trimmed and joined with single spaces,
 * unless the text so far ends in a \n or \t escape.
 */
#include "texts/TextsFileParser.h"

#include "texts/Format.h"
#include "texts/TextPatterns.h"
#include "texts/Utf8.h"

#include <string>

namespace lullspan::TextsFileParser
{
namespace
{
// A line whose first non-blank character is '#' is a comment even when indented, so it can sit
// between text lines.
bool isSkipped (const juce::String& line)
{
    const auto content = line.trimStart();
    return content.isEmpty() || content.startsWithChar ('#');
}

bool isTextLine (const juce::String& line)
{
    return line.startsWithChar ('\t') || line.startsWith ("    ");
}

// The escape is still two characters, a backslash and a letter, because resolving comes later. No
// space follows it, so "a\n" joined with "b" gives "a\nb".
bool endsWithJoiningEscape (const std::string& text)
{
    const auto n = text.size();
    return n >= 2 && text[n - 2] == '\\' && (text[n - 1] == 'n' || text[n - 1] == 't');
}
} // namespace

std::vector<juce::String> readLines (const void* data, size_t size)
{
    std::vector<juce::String> lines;

    if (data == nullptr || size == 0)
        return lines;

    // Each line is decoded from the raw bytes: going through a juce::String
    // first would cut the line at the first malformed sequence.
    const auto* bytes = static_cast<const char*> (data);
    size_t start = 0;

    while (start < size)
    {
        size_t end = start;

        while (end < size && bytes[end] != '\n' && bytes[end] != '\r' && bytes[end] != 0)
            ++end;

        lines.push_back (decodeUtf8 (bytes + start, end - start));

        // A CR LF pair ends one line. A lone CR or LF or a zero byte also ends one line, so two
        // breaks in a row give an empty line. A break at the very end adds no empty line.
        if (end < size && bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n')
            ++end;

        start = end + 1;
    }

    return lines;
}

void parseLines (const std::vector<juce::String>& lines, TextMap& texts, juce::StringArray& errors)
{
    const auto count = lines.size();
    size_t i = 0;

    for (;;)
    {
        while (i < count && isSkipped (lines[i]))
            ++i;

        if (i >= count)
            return;

        // Numbers count from 1 and include skipped lines.
        const auto lineNumber = (int) i + 1;
        const auto id = lines[i].trimEnd();
        ++i;

        // After the message, the loop reads the next non-skipped line as an id line.
        if (! TextPatterns::isTextId (id))
        {
            errors.add (format ("[line:{0}] PARSE ERROR: Expecting text ID", lineNumber));
            continue;
        }

        const auto alreadyDefined = texts.find (id) != texts.end();

        // The duplicate's text lines are still consumed below, so parsing resumes at the next id,
        // but that text is then discarded.
        if (alreadyDefined)
            errors.add (format ("[line:{0}] PARSE ERROR: ID defined twice: {1}", lineNumber + 1, id));

        // Joined as bytes: appending to a juce::String line by line copies the
        // whole text each time.
        std::string text;

        for (; i < count; ++i)
        {
            if (isSkipped (lines[i]))
                continue;

            // The first non-blank line without a tab or four-space indent ends the text and is
            // left for the outer loop as the next id.
            if (! isTextLine (lines[i]))
                break;

            if (! text.empty() && ! endsWithJoiningEscape (text))
                text += ' ';

            text += toUtf8Bytes (lines[i].trim());
        }

        if (! alreadyDefined)
            texts.emplace (id, StoredText { decodeUtf8 (text), false });
    }
}

ParsedTexts parse (const void* data, size_t size)
{
    ParsedTexts parsed;
    parseLines (readLines (data, size), parsed.texts, parsed.errors);
    return parsed;
}
} // namespace lullspan::TextsFileParser
