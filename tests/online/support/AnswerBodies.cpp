/*
 * Builds the update service's answer bodies for tests and reads requests back out of a base64url
 * "data2" field. line1For compresses a payload into a zlib stream and encodes it as base64url,
 * digestLineFor encodes an MD5 as base64url, and toBlock turns the joined text into its UTF-8
 * bytes. The two request readers inflate the field, with a size cap.
 */
#include "online/support/AnswerBodies.h"

#include "core/documents/containers/BoundedInflate.h"
#include "online/Base64Url.h"

#include <juce_cryptography/juce_cryptography.h>

namespace lullspan::test
{
namespace
{
juce::String line1For (const juce::String& payload, bool zeroAfterPayload)
{
    juce::MemoryOutputStream compressed;
    {
        // The inner scope destroys the compressor, which finishes the stream into compressed
        // before its data is encoded.
        juce::GZIPCompressorOutputStream zlib (compressed, 9);
        // With zeroAfterPayload the string's terminating zero byte is compressed too, so payload
        // "ab" writes 3 bytes instead of 2.
        zlib.write (payload.toRawUTF8(), payload.getNumBytesAsUTF8() + (zeroAfterPayload ? 1 : 0));
        zlib.flush();
    }
    return base64UrlEncode (compressed.getData(), (unsigned) compressed.getDataSize());
}

juce::String digestLineFor (const juce::String& text)
{
    const auto digest = juce::MD5 (text.toRawUTF8(), text.getNumBytesAsUTF8()).getRawChecksumData();
    return base64UrlEncode (digest.getData(), (unsigned) digest.getSize());
}

juce::MemoryBlock toBlock (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace

juce::MemoryBlock makeAnswerBody (const juce::String& payload, bool zeroAfterPayload)
{
    // The digest always covers the payload's bytes without any zero byte, even when
    // zeroAfterPayload adds one to the compressed stream.
    return toBlock ("x" + line1For (payload, zeroAfterPayload) + "\n" + digestLineFor (payload));
}

juce::MemoryBlock makeAnswerBodyWithDigestOf (const juce::String& payload, const juce::String& digestedText)
{
    return toBlock ("x" + line1For (payload, false) + "\n" + digestLineFor (digestedText));
}

juce::MemoryBlock requestBytesOf (const juce::String& data2)
{
    const auto compressed = base64UrlDecode (data2.toRawUTF8());
    juce::MemoryBlock inflated;
    // Inflated output is capped at 1 << 20 = 1048576 bytes, and any failure gives an empty block.
    if (inflateZlibBounded (compressed.data(), compressed.size(), 1 << 20, inflated).failed())
        return {};
    return inflated;
}

juce::String requestTextOf (const juce::String& data2)
{
    const auto bytes = requestBytesOf (data2);
    // An empty block or one that lacks a final zero byte gives an empty string. Otherwise the zero
    // is cut off before decoding.
    if (bytes.isEmpty() || bytes[(int) bytes.getSize() - 1] != 0)
        return {};
    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize() - 1);
}
} // namespace lullspan::test
