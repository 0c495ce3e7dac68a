/*
 * Tests how "{@id}" references and escapes turn into final texts. The parameterized cases go
 * through a TestRegistry with one bound entry, so they also show which problems reach the
 * manager's errors: references in texts no entry is bound to are not reported. The last two tests
 * call TextResolver directly on parsed texts, to look at single resolve calls and at the resolved
 * flag and errors that the parsed texts hold.
 */
#include "TestRegistry.h"

#include "texts/TextResolver.h"
#include "texts/TextsFileParser.h"

#include <gtest/gtest.h>

namespace lullspan::TextResolutionTest
{
namespace
{
// Parses the given bytes; the returned texts and errors are filled in later by TextResolver.
ParsedTexts parseString (const std::string& content)
{
    return TextsFileParser::parse (content.data(), content.size());
}

struct ResolveCase
{
    const char* name;
    const char* source;      // texts file
    const char* id;          // the one entry that is bound
    const char* expected;    // its text (UTF-8)
    // The exact manager errors expected, in order.
    std::vector<juce::String> errors;
};

class TextResolution : public ::testing::TestWithParam<ResolveCase>
{
};

TEST_P (TextResolution, ResolvesReferencesAndEscapes)
{
    const auto& c = GetParam();
    test::TestRegistry registry;
    auto& entry = registry.add (c.id);
    registry.loadInline (juce::String::fromUTF8 (c.source));

    EXPECT_EQ (entry.getText(), juce::String::fromUTF8 (c.expected));
    EXPECT_EQ (registry.manager.getErrors(), juce::StringArray (c.errors.data(), (int) c.errors.size()));
}

// Hex escapes take at most two hex digits: "\x4g" gives byte 4, and "\x00" ends the text. Decoded
// bytes are joined as UTF-8 and invalid ones become a replacement character. A "\x5c" becomes a
// backslash that forms an escape with the next character. In a mutual reference, a's text includes
// b's, and b's "{@a}" is dropped and reported.
INSTANTIATE_TEST_SUITE_P (
    Texts, TextResolution,
    ::testing::Values (
        ResolveCase { "ReferenceAtStart", "a\n\t{@b} tail\nb\n\tB\n", "a", "B tail", {} },
        ResolveCase { "AdjacentReferences", "a\n\t{@b}{@c}\nb\n\tB\nc\n\tC\n", "a", "BC", {} },
        ResolveCase { "ReferenceInsideText", "a\n\tx{@b}y\nb\n\tB\n", "a", "xBy", {} },
        ResolveCase { "NestedReferences", "a\n\t<{@b}>\nb\n\t[{@c}]\nc\n\tC\n", "a", "<[C]>", {} },
        ResolveCase { "ReferenceDefinedLater", "b\n\tB\na\n\t{@b}\n", "a", "B", {} },
        ResolveCase { "EscapedReferenceIsShownAsWritten", "a\n\tx\\{@b}\nb\n\tB\n", "a", "x{@b}", {} },
        ResolveCase { "MissingReferenceIsRemoved", "a\n\tx{@nope}y\n", "a", "xy", { "Unresolved text reference: nope." } },
        ResolveCase { "SelfReferenceIsRemoved", "a\n\tx{@a}y\n", "a", "xy", { "Unresolved text reference: a." } },
        ResolveCase { "MutualReferencesResolveOnce", "a\n\tA{@b}\nb\n\tB{@a}\n", "a", "AB", { "Unresolved text reference: a." } },
        ResolveCase { "ReferenceInUnboundTextIsNotReported", "a\n\tA\nb\n\t{@nope}\n", "a", "A", {} },
        ResolveCase { "HexEscape", "a\n\t\\x41\\x62c\n", "a", "Abc", {} },
        ResolveCase { "HexEscapeIgnoresOtherLetters", "a\n\t[\\x4g]\n", "a", "[\x04]", {} },
        ResolveCase { "HexZeroEndsTheText", "a\n\tx\\x00y\n", "a", "x", {} },
        ResolveCase { "HexEscapesSpellUtf8", "a\n\t\\xc3\\xa4\\xE2\\x82\\xAC\n", "a", "\xc3\xa4\xe2\x82\xac", {} },
        ResolveCase { "MalformedHexUtf8BecomesReplacementCharacter", "a\n\tx\\xffy\n", "a", "x\xef\xbf\xbdy", {} },
        ResolveCase { "HexBackslashFormsAnEscape", "a\n\t\\x5c{x\\x5cn\n", "a", "{x\n", {} },
        ResolveCase { "BackslashEscapes", "a\n\t\\{b\\} \\\"q\\\" 1\\n2\\t3\n", "a", "{b} \"q\" 1\n2\t3", {} },
        ResolveCase { "UnknownEscapesStay", "a\n\t\\q \\x4 \\\\ \\\n", "a", "\\q \\x4 \\\\ \\", {} },
        ResolveCase { "InsertedTextsGoThroughTheEscapeStepsAgain", "a\n\t{@b}\nb\n\t\\x5cx41\n", "a", "A", {} },
        ResolveCase { "JoinedLinesKeepTheirLineBreak", "a\n\tone\\n\n\ttwo\n", "a", "one\ntwo", {} }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// b resolves to "{@c}" after its escape is removed. When that is inserted into a it stays literal,
// so c is never looked up.
TEST (TextResolution, InsertedTextIsNotSearchedForReferencesAgain)
{
    auto parsed = parseString ("a\n\t{@b}\nb\n\t\\{@c}\nc\n\tC\n");
    TextResolver resolver (parsed.texts, parsed.errors);

    EXPECT_EQ (resolver.resolve ("b"), "{@c}");
    EXPECT_EQ (resolver.resolve ("a"), "{@c}");
    EXPECT_TRUE (parsed.errors.isEmpty());
}

// c is used three times but resolved once, so its missing reference is reported only once.
TEST (TextResolution, EachTextIsResolvedOnce)
{
    auto parsed = parseString ("a\n\t{@c}{@c}\nb\n\t{@c}\nc\n\tC{@missing}\n");
    TextResolver resolver (parsed.texts, parsed.errors);

    EXPECT_EQ (resolver.resolve ("a"), "CC");
    EXPECT_EQ (resolver.resolve ("b"), "C");
    // The flag stays set after the first resolve of c.
    EXPECT_TRUE (parsed.texts.at ("c").resolved);
    EXPECT_EQ (parsed.errors, juce::StringArray ("Unresolved text reference: missing."));
}
} // namespace
} // namespace lullspan::TextResolutionTest
