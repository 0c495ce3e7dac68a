/*
 * Tests how an update request is built. writeUpdateRequestText turns an action, request parameters
 * and product information into ASCII JSON-like text with CRLF line ends. makeUpdateRequestForm
 * turns that text into two form fields: crc1, the base64url MD5 digest of the text, and data2, the
 * base64url level-9 zlib stream of the text plus a terminating zero byte.
 */
#include "online/Base64Url.h"
#include "online/UpdateRequest.h"
#include "online/support/AnswerBodies.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

namespace lullspan::UpdateRequestTest
{
namespace
{
TEST (UpdateRequest, WritesActionParametersThenProductInformation)
{
    const auto text = writeUpdateRequestText ("check_for_update", { { "b", "2" }, { "a", "1" } },
                                              { { "version", "1.1.12" }, { "product", "Lullspan" } });

    // "action" comes first. All other names are sorted by name across both maps, whatever order
    // they were given in.
    EXPECT_EQ (text, juce::String ("{\r\n"
                                   "  \"action\": \"check_for_update\",\r\n"
                                   "  \"a\": \"1\",\r\n"
                                   "  \"b\": \"2\",\r\n"
                                   "  \"product\": \"Lullspan\",\r\n"
                                   "  \"version\": \"1.1.12\"\r\n"
                                   "}"));
}

TEST (UpdateRequest, LaterNamesReplaceValuesInTheirFirstPosition)
{
    const auto text = writeUpdateRequestText ("check_for_update", { { "action", "get_request" }, { "x", "request" } },
                                              { { "x", "product" } });

    // A repeated name keeps the position where it first appeared but takes the later value. Even
    // "action" can be replaced this way.
    EXPECT_EQ (text, juce::String ("{\r\n"
                                   "  \"action\": \"get_request\",\r\n"
                                   "  \"x\": \"product\"\r\n"
                                   "}"));
}

TEST (UpdateRequest, TextIsPureAscii)
{
    const juce::String value (juce::CharPointer_UTF8 ("\"q\" \\ \xc3\xbc \xf0\x9f\x8e\xb5\n"));
    const auto text = writeUpdateRequestText ("a", { { "v", value } }, {});

    EXPECT_TRUE (text.contains ("\"v\": \"\\\"q\\\" \\\\ \\u00fc \\ud83c\\udfb5\\n\""));
    for (auto c : text)
        EXPECT_LT ((int) c, 128);
}

TEST (UpdateRequest, FormCarriesDigestAndCompressedText)
{
    const auto text = writeUpdateRequestText ("check_for_update", {}, { { "product", "Lullspan" } });
    const auto form = makeUpdateRequestForm (text);

    ASSERT_EQ (form.size(), 2u);
    // crc1 is the first field in the form.
    EXPECT_EQ (form.begin()->first, juce::String ("crc1"));

    const auto crc1 = form.at ("crc1");
    // Unpadded base64url of the 16-byte MD5 digest: 16 × 4 / 3 ≈ 21.3, rounded up to 22
    // characters.
    EXPECT_EQ (crc1.length(), 22);
    const auto digest = juce::MD5 (text.toRawUTF8(), text.getNumBytesAsUTF8()).getRawChecksumData();
    EXPECT_EQ (base64UrlDecode (crc1.toRawUTF8()), std::string (static_cast<const char*> (digest.getData()), digest.getSize()));

    // The zlib stream holds the text and its terminating zero byte.
    const auto inflated = test::requestBytesOf (form.at ("data2"));
    // The inflated stream is one byte longer than the text, and that last byte is zero.
    ASSERT_EQ (inflated.getSize(), text.getNumBytesAsUTF8() + 1);
    EXPECT_EQ (inflated[(int) inflated.getSize() - 1], 0);
    EXPECT_EQ (test::requestTextOf (form.at ("data2")), text);

    // Level 9 zlib: the header's compression-level bits say "maximum".
    const auto compressed = base64UrlDecode (form.at ("data2").toRawUTF8());
    ASSERT_GE (compressed.size(), 2u);
    // Under the zlib header rules, 0x78 means deflate with a 32 KiB window, and 0xda carries the
    // maximum compression level with valid check bits.
    EXPECT_EQ ((unsigned char) compressed[0], 0x78);
    EXPECT_EQ ((unsigned char) compressed[1], 0xda);
}
} // namespace
} // namespace lullspan::UpdateRequestTest
