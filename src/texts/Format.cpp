#include "texts/Format.h"

#include "texts/Utf8.h"

#include <climits>
#include <cstring>
#include <locale>
#include <optional>
#include <sstream>

namespace lullspan::Internal
{
ScopedStreamFormat::ScopedStreamFormat (std::ostream& stream, const FormatSpec& spec)
    : out (stream),
      savedFlags (stream.flags()),
      savedPrecision (stream.precision()),
      savedWidth (stream.width()),
      savedFill (stream.fill())
{
    auto flags = savedFlags | spec.flags;

    if ((spec.flags & std::ios_base::basefield) != 0)
        flags = (flags & ~std::ios_base::basefield) | (spec.flags & std::ios_base::basefield);

    if ((spec.flags & std::ios_base::adjustfield) != 0)
        flags = (flags & ~std::ios_base::adjustfield) | (spec.flags & std::ios_base::adjustfield);

    out.flags (flags);
    out.precision (spec.precision);
    out.width (spec.width);
    out.fill (spec.fill);
}

ScopedStreamFormat::~ScopedStreamFormat()
{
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
        value = std::min<long long> (value * 10 + (pattern[pos] - '0'), INT_MAX);
        ++pos;
    }

    return (int) value;
}

/** Parses the placeholder whose "{" is at pos. Returns the spec and moves pos
    past the closing "}", or returns nothing when the placeholder is incomplete. */
std::optional<FormatSpec> parsePlaceholder (const char* pattern, size_t& pos)
{
    FormatSpec spec;
    auto i = pos + 1;

    if (isDigit (pattern[i]))
    {
        spec.hasIndex = true;
        spec.index = readNumber (pattern, i);
    }

    if (pattern[i] == ':')
    {
        spec.hasSpec = true;
        ++i;

        switch (pattern[i])
        {
            case 'x': spec.flags = std::ios_base::hex; ++i; break;
            case 'o': spec.flags = std::ios_base::oct; ++i; break;
            case 'd': spec.flags = std::ios_base::dec; ++i; break;
            default: break;
        }

        if (pattern[i] == '<')      { spec.flags |= std::ios_base::left;  ++i; }
        else if (pattern[i] == '>') { spec.flags |= std::ios_base::right; ++i; }

        if (pattern[i] != 0 && pattern[i + 1] == '_')
        {
            spec.fill = pattern[i];
            i += 2;
        }

        spec.width = readNumber (pattern, i);

        if (pattern[i] == '.')
        {
            ++i;
            spec.precision = readNumber (pattern, i);
        }

        if (pattern[i] == 'e')
        {
            spec.flags |= std::ios_base::scientific;
            ++i;
        }
        else if (pattern[i] == 'f')
        {
            ++i;
        }
    }

    if (pattern[i] != '}')
        return std::nullopt;

    pos = i + 1;
    return spec;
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

            if (const auto spec = parsePlaceholder (pattern, pos))
            {
                const auto index = spec->hasIndex ? spec->index : automaticIndex++;

                if (index >= 0 && (size_t) index < count)
                {
                    if (spec->hasSpec)
                        arguments[index]->writeFormatted (out, *spec);
                    else
                        arguments[index]->write (out);
                }
                else
                {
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
