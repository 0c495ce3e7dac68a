#include "texts/TextPatterns.h"

#include <regex>

namespace lullspan::TextPatterns
{
namespace
{
const std::regex& textIdExpression()
{
    static const std::regex expression ("[a-zA-Z_][a-zA-Z_0-9]*", std::regex::ECMAScript);
    return expression;
}

const std::regex& textReferenceExpression()
{
    static const std::regex expression (R"((^|[^\\])\{@([A-Za-z_][A-Za-z0-9_]*)\})", std::regex::ECMAScript);
    return expression;
}

const std::regex& placeholderExpression()
{
    static const std::regex expression (R"((^|[^\\])\{([A-Za-z_][A-Za-z0-9_]*)\})", std::regex::ECMAScript);
    return expression;
}

const std::regex& hexEscapeExpression()
{
    static const std::regex expression (R"(\\x([A-Za-z0-9]{2}))", std::regex::ECMAScript);
    return expression;
}

/** Finds the leftmost match of a "(^|[^\\])" + opener + name + "}" expression
    at or after from, as a search over the whole text would, except that names
    longer than maxIdentifierLength are never matched.

    Every such match starts at a brace (only at from, through "^") or one
    character before a brace, so the expression is tried anchored at those
    positions only, on a window just long enough for the longest name. That
    keeps the engine's recursion short whatever the text holds. At most one
    alternative can match at a position, so rejecting a long name there
    hides no other match. */
std::optional<Match> findBracedName (const std::string& text, size_t from, const std::regex& expression, size_t openerLength)
{
    for (auto brace = text.find ('{', from); brace != std::string::npos; brace = text.find ('{', brace + 1))
    {
        const auto start = brace == from ? from : brace - 1;
        // Room for the longest name after either brace the match may use (the
        // brace at start, or the one after it); longer names are rejected below.
        const auto end = std::min (text.size(), brace + 1 + openerLength + maxIdentifierLength + 1);

        auto flags = std::regex_constants::match_continuous;

        if (start != from)
            flags |= std::regex_constants::match_not_bol;

        std::smatch match;

        if (std::regex_search (text.begin() + (std::ptrdiff_t) start, text.begin() + (std::ptrdiff_t) end, match, expression, flags)
            && (size_t) match.length (2) <= maxIdentifierLength)
        {
            Match result;
            result.start = start;
            result.length = (size_t) match.length (0);
            result.prefixLength = (size_t) match.length (1);
            result.name = match.str (2);
            return result;
        }
    }

    return std::nullopt;
}

int hexDigitValue (char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool isTextId (const juce::String& text)
{
    if (text.isEmpty() || text.getNumBytesAsUTF8() > maxIdentifierLength)
        return false;

    const char* bytes = text.toRawUTF8();
    return std::regex_match (bytes, bytes + text.getNumBytesAsUTF8(), textIdExpression());
}

std::optional<Match> findTextReference (const std::string& utf8, size_t from)
{
    return findBracedName (utf8, from, textReferenceExpression(), 2);
}

std::optional<Match> findPlaceholder (const std::string& utf8, size_t from)
{
    return findBracedName (utf8, from, placeholderExpression(), 1);
}

std::string decodeHexEscapes (const std::string& utf8)
{
    std::string result;
    result.reserve (utf8.size());

    size_t copied = 0;
    const auto& expression = hexEscapeExpression();

    for (std::sregex_iterator it (utf8.begin(), utf8.end(), expression), end; it != end; ++it)
    {
        const auto& match = *it;
        const auto position = (size_t) match.position (0);
        result.append (utf8, copied, position - copied);

        unsigned value = 0;

        for (const auto c : match.str (1))
        {
            const auto digit = hexDigitValue (c);

            if (digit >= 0)
                value = (value << 4) | (unsigned) digit;
        }

        result.push_back ((char) (unsigned char) value);
        copied = position + (size_t) match.length (0);
    }

    result.append (utf8, copied, std::string::npos);
    return result;
}
} // namespace lullspan::TextPatterns
