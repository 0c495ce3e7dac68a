/*
 * Builds an update-service request: a JSON object of string properties, then its MD5 digest and
 * level-9 zlib stream as the two base64url form fields "crc1" and "data2".
 */
#include "online/UpdateRequest.h"

#include "online/Base64Url.h"

#include <juce_cryptography/juce_cryptography.h>

namespace lullspan
{
juce::String writeUpdateRequestText (const juce::String& action,
                                     const WebParameters& parameters,
                                     const WebParameters& productInformation)
{
    auto* object = new juce::DynamicObject();
    // The var holds the new object by reference count, so object stays valid for as long as
    // request exists.
    const juce::var request (object);

    object->setProperty ("action", action);
    for (const auto* map : { &parameters, &productInformation })
        for (const auto& [name, value] : *map)
            if (name.isNotEmpty())
                object->setProperty (name, value);

    return juce::JSON::toString (request, false);
}

WebParameters makeUpdateRequestForm (const juce::String& requestText)
{
    const auto* text = requestText.toRawUTF8();
    const auto textSize = requestText.getNumBytesAsUTF8();

    // The digest covers the text without its terminator, while the compressed stream includes the
    // terminator.
    const juce::MD5 digest (text, textSize);
    const auto digestBytes = digest.getRawChecksumData();

    juce::MemoryOutputStream compressed;
    {
        // The compressor is scoped so that its destructor finishes the zlib stream before
        // compressed is read.
        juce::GZIPCompressorOutputStream zlib (compressed, 9);
        // The text's terminator travels with it.
        zlib.write (text, textSize + 1);
        zlib.flush();
    }

    return {
        { "crc1", base64UrlEncode (digestBytes.getData(), (unsigned) digestBytes.getSize()) },
        { "data2", base64UrlEncode (compressed.getData(), (unsigned) compressed.getDataSize()) },
    };
}
} // namespace lullspan
