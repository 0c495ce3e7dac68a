/*
 * Turns the raw bytes of an update-service answer into an UpdateAnswer kind and text. It checks
 * size, line structure, bounded zlib inflation and the MD5 digest in that order before reading the
 * status line. A failed check returns at once with an empty text, so only ok, hold and serverError
 * carry a message.
 */
#include "online/UpdateAnswer.h"

#include "core/documents/containers/BoundedInflate.h"
#include "online/Base64Url.h"
#include "texts/Utf8.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cstring>

namespace lullspan
{
UpdateAnswer decodeUpdateAnswer (const void* body, std::size_t size)
{
    using Kind = UpdateAnswer::Kind;

    if (size > UpdateAnswerLimits::maxBodyBytes)
        return { Kind::oversized, {} };

    // Malformed UTF-8 must never reach juce::String, whose operations assume
    // well-formed text; it is read as replacement characters.
    const auto text = body != nullptr ? decodeUtf8 (static_cast<const char*> (body), size).substring (1) : juce::String();

    // Only the first line feed splits; line2 keeps everything after it, further line feeds
    // included.
    const auto lineFeed = text.indexOfChar ('\n');
    const auto line1 = lineFeed < 0 ? text : text.substring (0, lineFeed);
    const auto line2 = lineFeed < 0 ? juce::String() : text.substring (lineFeed + 1);

    // A body with no line feed ends here too, since line2 is then empty.
    if (line1.isEmpty() || line2.isEmpty())
        return { Kind::incomplete, {} };

    const auto compressed = base64UrlDecode (line1.toRawUTF8());
    juce::MemoryBlock inflated;
    // Any failure of the bounded inflate, including a stream that would exceed maxPayloadBytes, is
    // reported as oversized.
    if (inflateZlibBounded (compressed.data(), compressed.size(), UpdateAnswerLimits::maxPayloadBytes, inflated).failed())
        return { Kind::oversized, {} };

    // The payload ends at its first zero byte.
    const auto* payload = static_cast<const char*> (inflated.getData());
    std::size_t payloadSize = 0;
    // Bytes after the first zero are ignored for both the digest and the text; this matches
    // requests, whose compressed text carries one trailing zero.
    while (payloadSize < inflated.getSize() && payload[payloadSize] != 0)
        ++payloadSize;

    const auto digest = base64UrlDecode (line2.toRawUTF8());
    const juce::MD5 expected (payload, payloadSize);
    const auto expectedBytes = expected.getRawChecksumData();

    // A digest that is not 16 bytes fails the size test first, so memcmp only compares buffers of
    // equal length.
    if (digest.size() != expectedBytes.getSize()
        || std::memcmp (digest.data(), expectedBytes.getData(), digest.size()) != 0)
        return { Kind::badDigest, {} };

    const auto payloadText = payloadSize > 0 ? decodeUtf8 (payload, payloadSize) : juce::String();
    const auto statusEnd = payloadText.indexOfChar ('\n');
    // The status is the payload's first line; "OK" alone, without a line feed, gives an empty
    // message.
    const auto status = statusEnd < 0 ? payloadText : payloadText.substring (0, statusEnd);
    const auto message = statusEnd < 0 ? juce::String() : payloadText.substring (statusEnd + 1);

    if (status == "OK")
        return { Kind::ok, message };
    if (status == "HOLD")
        return { Kind::hold, message };
    if (status == "Error")
        return { Kind::serverError, message };

    return { Kind::unrecognised, {} };
}
} // namespace lullspan
