/*
 * Tests decodeUtf8, which turns raw bytes into a juce::String, keeping well-formed UTF-8 and
 * turning each offending byte into U+FFFD. Decoding stops at the first zero byte. toUtf8Bytes
 * turns the result back into bytes for comparison. countUtf8Characters counts code points in a
 * byte range.
 */
#include "texts/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace lullspan::Utf8Test
{
namespace
{
struct DecodeCase
{
    const char* name;
    std::string bytes;
    std::string expectedUtf8;
};

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P (Utf8Decoding, KeepsWellFormedTextAndReplacesTheRest)
{
    const auto& c = GetParam();
    const auto decoded = decodeUtf8 (c.bytes);

    EXPECT_EQ (toUtf8Bytes (decoded), c.expectedUtf8);
    // Whatever the input, the decoded string must pass JUCE's own UTF-8 validity check.
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (decoded.toRawUTF8(), (int) decoded.getNumBytesAsUTF8()));
}

const std::string replacement ("\xef\xbf\xbd");

// Overlong forms, surrogates and values above U+10FFFF give one replacement per byte, not one per
// sequence. For example, ED A0 80 yields three.
INSTANTIATE_TEST_SUITE_P (
    Bytes, Utf8Decoding,
    ::testing::Values (DecodeCase { "Ascii", "plain", "plain" },
                       DecodeCase { "MultiByte", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb5", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb5" },
                       DecodeCase { "ZeroByteEndsTheText", std::string ("ab\0cd", 5), "ab" },
                       DecodeCase { "StrayContinuation", "a\x80z", "a" + replacement + "z" },
                       DecodeCase { "TruncatedAtEnd", "a\xe2\x82", "a" + replacement + replacement },
                       DecodeCase { "Overlong", "\xc0\xaf", replacement + replacement },
                       DecodeCase { "Surrogate", "\xed\xa0\x80", replacement + replacement + replacement },
                       DecodeCase { "AboveUnicodeRange", "\xf4\x90\x80\x80", replacement + replacement + replacement + replacement },
                       DecodeCase { "InvalidLeadBytes", "\xff\xfe", replacement + replacement }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (Utf8, CountsCharactersNotBytes)
{
    const std::string text ("a\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb5");
    // The 10 bytes are 1+2+3+4, making four characters. A zero length counts as zero.
    EXPECT_EQ (countUtf8Characters (text.data(), text.size()), 4);
    EXPECT_EQ (countUtf8Characters (text.data(), 0), 0);
}
} // namespace
} // namespace lullspan::Utf8Test
