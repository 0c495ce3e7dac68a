/*
 * Tests TextsFileParser::parse, which turns raw bytes into ParsedTexts: a map from ID to stored
 * text plus a list of line-numbered errors. The cases pin down the format. An ID line is followed
 * by indented lines, which are trimmed and joined with one space. Comments and blank lines are
 * skipped. Bad lines are reported and skipped without stopping the parse. Placeholders and escapes
 * are kept as written, unresolved. The later tests cover invalid UTF-8, very long lines and zero
 * bytes.
 */
#include "texts/TextsFileParser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace lullspan::TextsFileParserTest
{
namespace
{
ParsedTexts parseText (const std::string& content)
{
    return TextsFileParser::parse (content.data(), content.size());
}

// Also checks that every stored text is still unresolved, then reduces each entry to ID and text
// for comparison.
std::map<juce::String, juce::String> textsOf (const ParsedTexts& parsed)
{
    std::map<juce::String, juce::String> result;

    for (const auto& [id, stored] : parsed.texts)
    {
        EXPECT_FALSE (stored.resolved);
        result[id] = stored.text;
    }

    return result;
}

// One parse case: the source bytes, the expected ID-to-text map, and the exact error strings in
// order.
struct ParseCase
{
    const char* name;
    std::string content;
    std::map<juce::String, juce::String> texts;
    std::vector<juce::String> errors;
};

class TextsFileParsing : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P (TextsFileParsing, ReadsTextsAndReportsBadLines)
{
    const auto& c = GetParam();
    const auto parsed = parseText (c.content);

    EXPECT_EQ (textsOf (parsed), c.texts);
    EXPECT_EQ (parsed.errors, juce::StringArray (c.errors.data(), (int) c.errors.size()));
}

// Tab and four-space indents both continue a text, while two or three spaces end it. A digit
// first, a dash or a dot makes an ID invalid, and underscores are allowed. Indented lines with no
// valid ID before them are each reported. A repeated ID is reported on the line after it, and its
// text is dropped. \r, \r\n and \n all end lines, and a last line without a break is still read.
INSTANTIATE_TEST_SUITE_P (
    Lines, TextsFileParsing,
    ::testing::Values (
        ParseCase { "IdWithTabAndSpaceIndentedLines", "greeting\n\tHello\n    world\n", { { "greeting", "Hello world" } }, {} },
        ParseCase { "LinesAreTrimmedAndJoinedWithOneSpace", "a\n\t  one   \n\t\t two\t\n", { { "a", "one two" } }, {} },
        ParseCase { "EscapedLineBreakJoinsWithoutSpace", "a\n\tone\\n\n\ttwo\\t\n\tthree\n\tfour\n", { { "a", "one\\ntwo\\tthree four" } }, {} },
        ParseCase { "IdWithoutTextIsEmpty", "a\nb\n\tB\n", { { "a", "" }, { "b", "B" } }, {} },
        ParseCase { "BlankLinesAndCommentsDoNotEndAText", "a\n\tone\n\n   \n\t# note\n# top-level note\n\ttwo\n", { { "a", "one two" } }, {} },
        ParseCase { "HashAfterOtherCharactersIsText", "a\n\tC# and F#\n", { { "a", "C# and F#" } }, {} },
        ParseCase { "CommentLinesAnywhere", "# header\n  # indented comment\na\n\tA\n", { { "a", "A" } }, {} },
        ParseCase { "TrailingWhiteSpaceAfterIdIsAllowed", "a \t\n\tA\n", { { "a", "A" } }, {} },
        ParseCase { "LeadingWhiteSpaceMakesIdInvalid", " a\n\tA\n", {},
                    { "[line:1] PARSE ERROR: Expecting text ID", "[line:2] PARSE ERROR: Expecting text ID" } },
        ParseCase { "OtherCharactersMakeIdInvalid", "a-b\na.b\n1a\nok_1\n\tOK\n", { { "ok_1", "OK" } },
                    { "[line:1] PARSE ERROR: Expecting text ID", "[line:2] PARSE ERROR: Expecting text ID",
                      "[line:3] PARSE ERROR: Expecting text ID" } },
        ParseCase { "IdFollowedByCommentIsInvalid", "a # comment\n\tA\nb\n\tB\n", { { "b", "B" } },
                    { "[line:1] PARSE ERROR: Expecting text ID", "[line:2] PARSE ERROR: Expecting text ID" } },
        ParseCase { "ShortIndentEndsTheTextAndIsReported", "a\n\tone\n  two\n   three\n\tfour\n", { { "a", "one" } },
                    { "[line:3] PARSE ERROR: Expecting text ID", "[line:4] PARSE ERROR: Expecting text ID",
                      "[line:5] PARSE ERROR: Expecting text ID" } },
        ParseCase { "FirstDefinitionWinsAndTheLineAfterIsReported", "a\n\tfirst\n\n# again\na\n\tsecond\nb\n\tB\n",
                    { { "a", "first" }, { "b", "B" } }, { "[line:6] PARSE ERROR: ID defined twice: a" } },
        ParseCase { "LineNumbersCountEveryLine", "\n# c\n\n-\n", {}, { "[line:4] PARSE ERROR: Expecting text ID" } },
        ParseCase { "CarriageReturnLineEnds", "a\r\tone\r\n\ttwo\rb\r\n\tB", { { "a", "one two" }, { "b", "B" } }, {} },
        ParseCase { "EmptySource", "", {}, {} },
        ParseCase { "OnlyCommentsAndBlanks", "# nothing\n\n\t\n", {}, {} },
        ParseCase { "NonAsciiTextIsKept", "a\n\t\xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac\n", { { "a", juce::String::fromUTF8 ("\xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac") } }, {} },
        ParseCase { "MalformedUtf8BecomesReplacementCharacters", "a\n\tx\xff" "y\n", { { "a", juce::String::fromUTF8 ("x\xef\xbf\xbdy") } }, {} },
        ParseCase { "SourceStateIsKeptUnresolved", "a\n\t{@b} \\{x\\} \\x41 {name}\n", { { "a", "{@b} \\{x\\} \\x41 {name}" } }, {} }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (TextsFileParser, LongLinesAreNeverIds)
{
    // A run this long would overflow the stack of the expression engine.
    const std::string longId (200000, 'a');
    const auto parsed = parseText (longId + "\n\tA\nshort\n\tS\n");

    EXPECT_EQ (textsOf (parsed), (std::map<juce::String, juce::String> { { "short", "S" } }));
    EXPECT_EQ (parsed.errors, juce::StringArray ({ "[line:1] PARSE ERROR: Expecting text ID", "[line:2] PARSE ERROR: Expecting text ID" }));
}

// Bytes that are not UTF-8 turn into U+FFFD, one per byte, and the rest of
// the line and of the file is read as usual.
TEST (TextsFileParser, MalformedBytesAreReplacedAndNothingAfterThemIsLost)
{
    // r holds U+FFFD in UTF-8, the replacement for each bad byte.
    const juce::String r = juce::String::fromUTF8 ("\xef\xbf\xbd");
    struct Case
    {
        const char* name;
        std::string line;
        juce::String text;
    };
    const Case cases[] = {
        { "lone 0x80", "The price is 5 \x80 per unit", "The price is 5 " + r + " per unit" },
        { "overlong C1 BF", "ab\xc1\xbf" "cd", "ab" + r + r + "cd" },
        { "truncated at the line end", "euro \xe2\x82", "euro " + r + r },
        { "valid multibyte", "\xc3\xa4 \xe2\x82\xac \xf0\x9f\x8e\xb5 \xd0\x96",
          juce::String::fromUTF8 ("\xc3\xa4 \xe2\x82\xac \xf0\x9f\x8e\xb5 \xd0\x96") },
    };
    for (const auto& c : cases)
    {
        // Each case is repeated with all three line-end styles, to show that the replacement does
        // not swallow the line break.
        for (const char* lineEnd : { "\n", "\r\n", "\r" })
        {
            // The "next" line must still join text "a", and "b" must still parse, which proves
            // nothing after the bad bytes is lost.
            const auto parsed = parseText ("a\n\t" + c.line + lineEnd + "\tnext" + lineEnd + "b\n\tB\n");
            const auto texts = textsOf (parsed);
            EXPECT_EQ (texts.at ("a"), c.text + " next") << c.name;
            EXPECT_EQ (texts.at ("b"), "B") << c.name;
            EXPECT_TRUE (parsed.errors.isEmpty()) << c.name;
        }
    }
}

TEST (TextsFileParser, ZeroByteEndsALine)
{
    // The length 12 keeps the embedded zero byte, which a C-string constructor would stop at.
    const std::string content ("a\n\tone\0\ttwo\n", 12);
    const auto parsed = parseText (content);

    // The zero acts as a line end, so "\ttwo" is read as a continuation line of "a".
    EXPECT_EQ (textsOf (parsed), (std::map<juce::String, juce::String> { { "a", "one two" } }));
    EXPECT_TRUE (parsed.errors.isEmpty());
}
} // namespace
} // namespace lullspan::TextsFileParserTest
