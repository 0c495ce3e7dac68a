/*
 * Encodes bytes as unpadded URL-safe base64 and decodes such text back into bytes. The encoder
 * takes whole three-byte groups to four characters, then writes two or three characters for a last
 * group of one or two bytes. The decoder reverses this with valueOf, which maps any character to a
 * six-bit value without rejecting it. Neither function keeps state between calls.
 */
#include "online/Base64Url.h"

namespace lullspan
{
namespace
{
// The index into this string is the six-bit value, so position 62 is "-" and 63 is "_", the two
// URL-safe characters.
const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The service's decoder maps every character without checking it; "+" and
// "/" therefore read like "-". Values are cut to six bits.
std::uint32_t valueOf (signed char c) noexcept
{
    int v;
    // The tests run from the top of the character range down, so each test may assume the ones
    // before it failed. A byte at or above 0x80 is negative as a signed char and so reads as 62.
    if (c >= 'a')
        v = 26 + (c - 'a');
    else if (c == '_')
        v = 63;
    else if (c < '0')
        v = 62;
    else if (c < 'A')
        v = 52 + (c - '0');
    else
        v = c - 'A';
    return (std::uint32_t) v & 63u;
}
} // namespace

juce::String base64UrlEncode (const void* data, unsigned size)
{
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    std::string out;
    // This is an upper bound on the output size. Four bytes reserve (4+2)/3*4 = 8, and 6 are
    // written.
    out.reserve ((size + 2) / 3 * 4);

    unsigned i = 0;
    for (; i + 3 <= size; i += 3)
    {
        const std::uint32_t group = ((std::uint32_t) bytes[i] << 16) | ((std::uint32_t) bytes[i + 1] << 8) | bytes[i + 2];
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += alphabet[(group >> 6) & 63];
        out += alphabet[group & 63];
    }

    // One leftover byte carries 8 bits and needs two characters. Two leftover bytes carry 16 bits
    // and need three.
    const auto rest = size - i;
    if (rest == 1)
    {
        const std::uint32_t group = (std::uint32_t) bytes[i] << 16;
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
    }
    else if (rest == 2)
    {
        const std::uint32_t group = ((std::uint32_t) bytes[i] << 16) | ((std::uint32_t) bytes[i + 1] << 8);
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += alphabet[(group >> 6) & 63];
    }

    return juce::String (out);
}

std::string base64UrlDecode (const char* text)
{
    std::string out;
    if (text == nullptr)
        return out;

    const auto length = std::strlen (text);
    // Six characters decode to 3 + 1 = 4 bytes, and 6/4*3+2 = 5 are reserved.
    out.reserve (length / 4 * 3 + 2);

    std::size_t i = 0;
    for (; i + 4 <= length; i += 4)
    {
        const auto group = (valueOf ((signed char) text[i]) << 18) | (valueOf ((signed char) text[i + 1]) << 12)
                           | (valueOf ((signed char) text[i + 2]) << 6) | valueOf ((signed char) text[i + 3]);
        out += (char) ((group >> 16) & 0xff);
        out += (char) ((group >> 8) & 0xff);
        out += (char) (group & 0xff);
    }

    const auto rest = length - i;
    // Two trailing characters hold 12 bits and give one whole byte. Three hold 18 bits and give
    // two bytes. The leftover low bits are dropped.
    if (rest >= 2)
    {
        auto group = (valueOf ((signed char) text[i]) << 18) | (valueOf ((signed char) text[i + 1]) << 12);
        if (rest == 3)
            group |= valueOf ((signed char) text[i + 2]) << 6;

        out += (char) ((group >> 16) & 0xff);
        if (rest == 3)
            out += (char) ((group >> 8) & 0xff);
    }

    return out;
}
} // namespace lullspan
