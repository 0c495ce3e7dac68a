/*
 * Implements the positional formatter. formatWithArguments scans the pattern once, copying literal
 * bytes and doubled braces, and hands each "{" to parsePlaceholder. The resulting FormatSpec
 * selects an argument by explicit or automatic index. A spec with settings is applied through
 * ScopedStreamFormat, which changes the stream only while one argument is written. All output
 * collects as UTF-8 bytes and is decoded to a juce::String at the end.
 */
#include "texts/Format.h"

#include "texts/Utf8.h"

#include <climits>
#include <cstring>
#include <locale>
#include <optional>
#include <sstream>

namespace lullspan::Internal
{
ScopedStreamFormat::ScopedStreamFormat (std::ostream& stream, const FormatSpec& fmt)
    : out (stream),
      savedFlags (stream.flags()),
      savedPrecision (stream.precision()),
      savedWidth (stream.width()),
      savedFill (stream.fill())
{
    // Flags are added to the stream's own, but base and alignment are exclusive groups, so a given
    // one replaces the saved one instead of mixing with it.
    auto flags = savedFlags | fmt.flags;

    if ((fmt.flags & std::ios_base::basefield) != 0)
        flags = (flags & ~std::ios_base::basefield) | (fmt.flags & std::ios_base::basefield);

    if ((fmt.flags & std::ios_base::adjustfield) != 0)
        flags = (flags & ~std::ios_base::adjustfield) | (fmt.flags & std::ios_base::adjustfield);

    out.flags (flags);
    out.precision (fmt.precision);
    out.width (fmt.width);
    out.fill (fmt.fill);
}

ScopedStreamFormat::~ScopedStreamFormat()
{
    // Restored in full before anything else is written, so one placeholder's settings never leak
    // into later literals or arguments.
    out.fill (savedFill);
    out.width (savedWidth);
    out.precision (savedPrecision);
    out.flags (savedFlags);
}

namespace
{
bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

/** Reads decimal digits at pos; saturates instead of overflowing. */
int readNumber (const char* pattern, size_t& pos)
{
    long long value = 0;

    while (isDigit (pattern[pos]))
    {
        // Clamping at every step keeps value at most INT_MAX, so value * 10 always fits in long
        // long; "99999999999" gives INT_MAX.
        value = std::min<long long> (value * 10 + (pattern[pos] - '0'), INT_MAX);
        ++pos;
    }

    return (int) value;
}

/** Parses the placeholder whose "{" is at pos. Returns the fmt and moves pos
    past the closing "}", or returns nothing when the placeholder is incomplete. */
std::optional<FormatSpec> parsePlaceholder (const char* pattern, size_t& pos)
{
    FormatSpec fmt;
    auto i = pos + 1;

    if (isDigit (pattern[i]))
    {
        fmt.hasIndex = true;
        fmt.index = readNumber (pattern, i);
    }

    // Example: "{0:x<0_8.3e}" gives index 0, hex, left, fill '0', width 8, precision 3 and
    // scientific, and pos moves past the "}".
    if (pattern[i] == ':')
    {
        fmt.hasSpec = true;
        ++i;

        switch (pattern[i])
        {
            case 'x': fmt.flags = std::ios_base::hex; ++i; break;
            case 'o': fmt.flags = std::ios_base::oct; ++i; break;
            case 'd': fmt.flags = std::ios_base::dec; ++i; break;
            default: break;
        }

        if (pattern[i] == '<')      { fmt.flags |= std::ios_base::left;  ++i; }
        else if (pattern[i] == '>') { fmt.flags |= std::ios_base::right; ++i; }

        // A fill is recognised only when followed by '_', so "0_8" means fill '0' and width 8,
        // while "08" is just width 8.
        if (pattern[i] != 0 && pattern[i + 1] == '_')
        {
            fmt.fill = pattern[i];
            i += 2;
        }

        fmt.width = readNumber (pattern, i);

        if (pattern[i] == '.')
        {
            ++i;
            fmt.precision = readNumber (pattern, i);
        }

        if (pattern[i] == 'e')
        {
            fmt.flags |= std::ios_base::scientific;
            ++i;
        }
        else if (pattern[i] == 'f')
        {
            ++i;
        }
    }

    // Any other character, including the pattern's end, leaves pos unchanged, so the caller writes
    // the "{" literally and scans on.
    if (pattern[i] != '}')
        return std::nullopt;

    pos = i + 1;
    return fmt;
}
} // namespace

juce::String formatWithArguments (const char* pattern, const ArgumentBase* const* arguments, size_t count)
{
    if (pattern == nullptr)
        return {};

    std::ostringstream out;
    out.imbue (std::locale::classic()); // a host's global locale must not group digits

    int automaticIndex = 0;
    size_t pos = 0;

    while (pattern[pos] != 0)
    {
        const auto c = pattern[pos];

        if ((c == '{' || c == '}') && pattern[pos + 1] == c)
        {
            out.put (c);
            pos += 2;
            continue;
        }

        if (c == '{')
        {
            const auto start = pos;

            if (const auto fmt = parsePlaceholder (pattern, pos))
            {
                // Only placeholders without an index consume the counter: "{} {0} {}" uses
                // arguments 0, 0 and 1.
                const auto index = fmt->hasIndex ? fmt->index : automaticIndex++;

                if (index >= 0 && (size_t) index < count)
                {
                    if (fmt->hasSpec)
                        arguments[index]->writeFormatted (out, *fmt);
                    else
                        arguments[index]->write (out);
                }
                else
                {
                    // With no such argument, the placeholder text is copied unchanged, spec
                    // included.
                    out.write (pattern + start, (std::streamsize) (pos - start));
                }

                continue;
            }
        }

        out.put (c);
        ++pos;
    }

    return decodeUtf8 (out.str());
}
} // namespace lullspan::Internal
