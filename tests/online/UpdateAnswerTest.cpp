/*
 * Checks decodeUpdateAnswer on bodies built by the test helpers. The tests show the layout: one
 * skipped first character, then a base64url zlib stream up to the first line feed, then a digest
 * line after it. The tests change bodies as text, cutting, joining or replacing characters, to
 * reach each outcome kind: ok, hold, serverError, unrecognised, incomplete, badDigest and
 * oversized.
 */
#include "online/Base64Url.h"
#include "online/UpdateAnswer.h"
#include "online/support/AnswerBodies.h"

#include <gtest/gtest.h>

namespace lullspan::UpdateAnswerTest
{
namespace
{
using Kind = UpdateAnswer::Kind;

UpdateAnswer decode (const juce::MemoryBlock& body)
{
    return decodeUpdateAnswer (body.getData(), body.getSize());
}

// Passes the UTF-8 bytes without the string's terminating zero.
UpdateAnswer decode (const juce::String& body)
{
    return decodeUpdateAnswer (body.toRawUTF8(), body.getNumBytesAsUTF8());
}

juce::String asText (const juce::MemoryBlock& block)
{
    // Reads the body as UTF-8 so the tests can cut it at its line feed with string functions.
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()), (int) block.getSize());
}

TEST (UpdateAnswer, ReadsTheStatusesOfWellFormedAnswers)
{
    const juce::String umlauts (juce::CharPointer_UTF8 ("Neue Version \xc3\xa4\xc3\xb6\xc3\xbc verf\xc3\xbc" "gbar"));

    struct Case
    {
        juce::String payload;
        bool zeroAfter;
        Kind kind;
        juce::String text;
    };

    // Status words are matched exactly. "ok" in lower case, "OK\r" (from a CRLF line end) and an
    // empty status give unrecognised with no text. A bare "OK" with no line feed is still ok, with
    // empty text. When zeroAfter is set, a trailing zero byte follows the payload and is left out
    // of the text.
    const Case cases[] = {
        { "OK\nVersion 1.2 is out", false, Kind::ok, "Version 1.2 is out" },
        { "OK\nfirst line\nsecond line", false, Kind::ok, "first line\nsecond line" },
        { "OK", false, Kind::ok, "" },
        { "OK\n", false, Kind::ok, "" },
        { "OK\n" + umlauts, false, Kind::ok, umlauts },
        { "OK\nwith terminator", true, Kind::ok, "with terminator" },
        { "HOLD\n42", false, Kind::hold, "42" },
        { "Error\nmaintenance", false, Kind::serverError, "maintenance" },
        { "OK\r\nmessage", false, Kind::unrecognised, "" },
        { "ok\nmessage", false, Kind::unrecognised, "" },
        { "", false, Kind::unrecognised, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.payload);
        // Each payload goes through the full encoding, so these cases test the status rules rather
        // than the framing.
        const auto answer = decode (test::makeAnswerBody (c.payload, c.zeroAfter));
        EXPECT_EQ (answer.kind, c.kind);
        EXPECT_EQ (answer.text, c.text);
    }
}

TEST (UpdateAnswer, RejectsIncompleteAnswers)
{
    const auto good = asText (test::makeAnswerBody ("OK\nhello"));
    const auto lineFeed = good.indexOfChar ('\n');

    // After the first character is skipped, both lines must be non-empty. "x\n" leaves an empty
    // first line, so that body is incomplete even though the digest line is intact.
    const juce::String bodies[] = {
        "",
        "x",
        good.substring (0, lineFeed),      // no second line
        good.substring (0, lineFeed + 1),  // empty second line
        "x\n" + good.substring (lineFeed + 1), // empty first line
    };

    for (const auto& body : bodies)
    {
        SCOPED_TRACE (body);
        EXPECT_EQ (decode (body).kind, Kind::incomplete);
    }
}

TEST (UpdateAnswer, RejectsAnswersWhoseDigestDoesNotMatch)
{
    const auto good = asText (test::makeAnswerBody ("OK\nhello"));
    const auto lineFeed = good.indexOfChar ('\n');

    // Each body keeps both lines non-empty but damages the stream or the digest. Incompleteness is
    // tested elsewhere, so here every body must be reported as badDigest.
    const juce::String bodies[] = {
        asText (test::makeAnswerBodyWithDigestOf ("OK\nhello", "OK\nhellO")),
        good + "\n",                                          // 17 digest bytes
        good.substring (0, good.length() - 3),                // digest cut short
        good.substring (0, lineFeed / 2) + good.substring (lineFeed), // zlib stream cut short
        "x" + good.substring (2),                              // first line damaged
        "x!!!!\n" + good.substring (lineFeed + 1),             // not base64url at all
    };

    for (const auto& body : bodies)
    {
        SCOPED_TRACE (body);
        EXPECT_EQ (decode (body).kind, Kind::badDigest);
    }
}

TEST (UpdateAnswer, FirstCharacterIsSkippedWholeWhateverItIs)
{
    const auto good = asText (test::makeAnswerBody ("OK\nhello"));
    // The replacement is a multi-byte UTF-8 character. The decoder still treats it as one
    // character to skip, not as one byte.
    const auto body = juce::String (juce::CharPointer_UTF8 ("\xe2\x82\xac")) + good.substring (1);

    const auto answer = decode (body);
    EXPECT_EQ (answer.kind, Kind::ok);
    EXPECT_EQ (answer.text, juce::String ("hello"));
}

TEST (UpdateAnswer, RefusesOversizedBodiesAndPayloads)
{
    // A body beyond the limit is not even looked at.
    juce::MemoryBlock big (UpdateAnswerLimits::maxBodyBytes + 1, true);
    // A zero-filled block one byte over the body limit is rejected as oversized before any
    // parsing.
    EXPECT_EQ (decode (big).kind, Kind::oversized);

    // A small body whose payload inflates beyond the limit.
    const auto huge = "OK\n" + juce::String::repeatedString ("a", (int) UpdateAnswerLimits::maxPayloadBytes + 10);
    const auto bomb = test::makeAnswerBody (huge);
    // The repeated letters compress well, so the body stays under the body limit. Only the
    // inflated payload is over the limit.
    ASSERT_LT (bomb.getSize(), UpdateAnswerLimits::maxBodyBytes);
    EXPECT_EQ (decode (bomb).kind, Kind::oversized);

    // Right at the limit is fine.
    const auto largest = "OK\n" + juce::String::repeatedString ("b", (int) UpdateAnswerLimits::maxPayloadBytes - 3);
    const auto answer = decode (test::makeAnswerBody (largest));
    EXPECT_EQ (answer.kind, Kind::ok);
    // "OK\n" takes 3 bytes, so 3 + (maxPayloadBytes - 3) makes the payload exactly
    // maxPayloadBytes.
    EXPECT_EQ (answer.text.length(), (int) UpdateAnswerLimits::maxPayloadBytes - 3);
}
} // namespace
} // namespace lullspan::UpdateAnswerTest
