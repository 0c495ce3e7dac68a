#pragma once

#include "texts/TextMap.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <vector>

namespace lullspan
{
/** The texts a texts file defines, still unresolved, and its parse errors. */
struct ParsedTexts
{
    TextMap texts;
    juce::StringArray errors;
};

/** Reads texts files: id lines, each followed by the text lines (indented by a
    tab or four spaces) that make up its text, with "#" comment lines and empty
    lines allowed anywhere. A bad line is reported and skipped; parsing always
    goes on and keeps whatever could be read. */
namespace TextsFileParser
{
/** Splits UTF-8 bytes into lines at line feeds, carriage returns and
    carriage-return line feeds (a zero byte also ends a line). Each byte of a
    malformed sequence becomes U+FFFD; the rest of the line is kept. */
std::vector<juce::String> readLines (const void* data, size_t size);

/** Parses lines (numbered from 1) into a text map; the first definition of an
    id wins. Messages are added to errors. */
void parseLines (const std::vector<juce::String>& lines, TextMap& texts, juce::StringArray& errors);

/** readLines followed by parseLines. */
ParsedTexts parse (const void* data, size_t size);
} // namespace TextsFileParser
} // namespace lullspan
