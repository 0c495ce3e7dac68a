/*
 * Checks and decodes UTF-8 by hand. sequenceLength examines one sequence and returns its length,
 * or 0 when the bytes there are not well-formed. decodeUtf8 first scans with it to find the end of
 * the text. Only when it finds a bad sequence does it make a second pass, which copies the good
 * sequences and puts U+FFFD for each bad byte. countUtf8Characters just counts bytes that are not
 * continuation bytes.
 */
#include "texts/Utf8.h"

namespace lullspan
{
namespace
{
constexpr const char* replacementCharacterUtf8 = "\xef\xbf\xbd"; // U+FFFD

bool isContinuation (unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

/** Length of the well-formed sequence at data, or 0 when there is none
    (RFC 3629: no overlongs, no surrogates, nothing above U+10FFFF). */
size_t sequenceLength (const unsigned char* data, size_t available, uint32_t& codePoint)
{
    const auto lead = data[0];

    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }

    size_t length = 0;
    uint32_t minimum = 0;

    // The lead byte's top bits give the length and the smallest code point that length may carry;
    // 0xC3 gives length 2 with payload 3. Leads 0x80 to 0xBF and 0xF8 to 0xFF match no branch and
    // are rejected.
    if ((lead & 0xe0) == 0xc0)      { length = 2; minimum = 0x80;    codePoint = lead & 0x1fu; }
    else if ((lead & 0xf0) == 0xe0) { length = 3; minimum = 0x800;   codePoint = lead & 0x0fu; }
    else if ((lead & 0xf8) == 0xf0) { length = 4; minimum = 0x10000; codePoint = lead & 0x07u; }
    else
        return 0;

    if (available < length)
        return 0;

    for (size_t i = 1; i < length; ++i)
    {
        if (! isContinuation (data[i]))
            return 0;

        codePoint = (codePoint << 6) | (data[i] & 0x3fu);
    }

    // C0 80 decodes to 0, which is below the 0x80 minimum, so this overlong form is rejected. ED
    // A0 80 gives 0xD800, a surrogate.
    if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
        return 0;

    return length;
}
} // namespace

juce::String decodeUtf8 (const char* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (data);
    size_t end = 0;
    bool wellFormed = true;

    while (end < size && bytes[end] != 0)
    {
        uint32_t codePoint = 0;
        const auto length = sequenceLength (bytes + end, size - end, codePoint);

        if (length == 0)
        {
            wellFormed = false;
            break;
        }

        end += length;
    }

    // Fast path: everything up to the first zero byte is valid and is handed to JUCE unchanged.
    if (wellFormed)
        return juce::String::fromUTF8 (data, (int) end);

    std::string repaired;
    repaired.reserve (size + 16);

    for (size_t i = 0; i < size && bytes[i] != 0;)
    {
        uint32_t codePoint = 0;
        const auto length = sequenceLength (bytes + i, size - i, codePoint);

        // Only the lead byte is replaced, and the scan restarts at the next byte. So E2 82 41
        // gives U+FFFD, U+FFFD, then "A".
        if (length == 0)
        {
            repaired += replacementCharacterUtf8;
            ++i;
            continue;
        }

        repaired.append (data + i, length);
        i += length;
    }

    return juce::String::fromUTF8 (repaired.data(), (int) repaired.size());
}

int countUtf8Characters (const char* data, size_t size)
{
    int count = 0;

    // Exact only for well-formed input: a stray continuation byte is not counted, while a bad lead
    // byte is.
    for (size_t i = 0; i < size; ++i)
        if (! isContinuation ((unsigned char) data[i]))
            ++count;

    return count;
}
} // namespace lullspan
