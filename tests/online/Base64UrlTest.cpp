/*
 * Checks the URL-safe base64 codec: encoding writes the URL alphabet with no padding, decoding
 * takes any text without rejecting it, and every byte value survives a round trip. Each fixed case
 * is checked in both directions, so the encoder's output must be exactly what the decoder reads
 * back.
 */
#include "online/Base64Url.h"

#include <gtest/gtest.h>

namespace lullspan::Base64UrlTest
{
namespace
{
TEST (Base64Url, EncodesWithTheUrlAlphabetAndNoPadding)
{
    struct Case
    {
        std::string bytes;
        const char* text;
    };

    // Covers each remainder of the length modulo 3: three bytes give four characters, one byte
    // gives two and two bytes give three, with no '=' added; the last two cases show '-' and '_'
    // in the output and that zero bytes encode as 'A'.
    const Case cases[] = {
        { "", "" },
        { "f", "Zg" },
        { "fo", "Zm8" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg" },
        { "fooba", "Zm9vYmE" },
        { "foobar", "Zm9vYmFy" },
        { std::string ("\xfb\xff\xbf", 3), "-_-_" },
        { std::string ("\x00\x00", 2), "AAA" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // The length is passed explicitly, so the zero bytes in the last case are encoded rather
        // than ending the input.
        EXPECT_EQ (base64UrlEncode (c.bytes.data(), (unsigned) c.bytes.size()), juce::String (c.text));
        EXPECT_EQ (base64UrlDecode (c.text), c.bytes);
    }
}

TEST (Base64Url, DecodesWithoutValidating)
{
    // The text ends at its first zero byte.
    EXPECT_EQ (base64UrlDecode ("Zm9v\0YmFy"), std::string ("foo"));
    // A lone trailing character carries no whole byte.
    EXPECT_EQ (base64UrlDecode ("Zm9vY"), std::string ("foo"));
    // "+" and "/" read as "-", like every character below "0".
    EXPECT_EQ (base64UrlDecode ("+/+/"), base64UrlDecode ("----"));
    // A null pointer is read as empty text.
    EXPECT_EQ (base64UrlDecode (nullptr), std::string());
    // Anything decodes to some bytes.
    EXPECT_EQ (base64UrlDecode ("\x80\xff~{").size(), 3u);
}

TEST (Base64Url, RoundTripsEveryByteValue)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += (char) i;

    // Lengths 0 to 3 cover every padding remainder; 256 takes in all byte values, including those
    // with the top bit set.
    for (size_t length : { (size_t) 0, (size_t) 1, (size_t) 2, (size_t) 3, (size_t) 255, (size_t) 256 })
    {
        const auto part = bytes.substr (0, length);
        const auto encoded = base64UrlEncode (part.data(), (unsigned) part.size());
        EXPECT_TRUE (encoded.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"));
        EXPECT_EQ (base64UrlDecode (encoded.toRawUTF8()), part);
    }
}
} // namespace
} // namespace lullspan::Base64UrlTest
