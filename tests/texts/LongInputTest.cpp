// Inputs that once overflowed the stack or grew without bound. Each runs on a
// thread with a 512 KiB stack, the smallest a host is likely to give us.
#include "SmallStack.h"
#include "TestRegistry.h"

#include "texts/TextPatterns.h"
#include "texts/TextResolver.h"
#include "texts/TextsFileParser.h"

#include <gtest/gtest.h>

#include <string>

namespace lullspan::LongInputTest
{
namespace
{
// One 100000-character name shared by several cases below: it is used inside braces as a
// placeholder or reference name, and on its own line as a text ID.
const juce::String longName (juce::String::repeatedString ("a", 100000));

// One parameter set for LongTexts; the instantiation's lambda turns name into the test case name.
struct LongTextCase
{
    const char* name;
    juce::String text; // the text of entry "a"
    // Expected size of entry.getPlaceholders() after binding.
    int placeholders;
};

class LongTexts : public ::testing::TestWithParam<LongTextCase>
{
};

// Results are copied out of the lambda and checked only after the thread has ended.
// placeholderCount starts at -1, so a run that never reached the count fails the comparison
// instead of matching a case that expects 0.
TEST_P (LongTexts, BindWithoutOverflowingTheStack)
{
    const auto& c = GetParam();
    juce::String text;
    int placeholderCount = -1;
    juce::StringArray errors;

    // Fails if the thread could not start or did not exit within the 120000 ms wait.
    ASSERT_TRUE (test::runOnSmallStack ([&]
    {
        // The registry is built inside the lambda, so loading, binding and destruction all run on
        // the 512 KiB stack.
        test::TestRegistry registry;
        auto& entry = registry.add ("a");
        // "a" is registered before loading, so the load binds it. The source is the ID line
        // followed by one tab-indented text line.
        registry.loadInline ("a\n\t" + c.text + "\n");
        text = entry.getText();
        placeholderCount = (int) entry.getPlaceholders().size();
        errors = registry.manager.getErrors();
    }));

    EXPECT_EQ (placeholderCount, c.placeholders);
    EXPECT_TRUE (errors.isEmpty()) << errors.joinIntoString ("\n");
    // The lengths must match: the bound text keeps every character of the input, so nothing was
    // dropped while scanning.
    EXPECT_EQ (text.length(), c.text.length());
}

// The last three cases pin the boundary. A name of exactly maxIdentifierLength counts as a
// placeholder and one more character does not. After "{{" the second brace still opens the
// placeholder. In LongNameBeforeAValidPlaceholder the unclosed long name is skipped and "{ok}" is
// still found, giving 1.
INSTANTIATE_TEST_SUITE_P (
    Runs, LongTexts,
    ::testing::Values (LongTextCase { "LongPlaceholderName", "{" + longName + "}", 0 },
                       LongTextCase { "LongReferenceId", "{@" + longName + "}", 0 },
                       LongTextCase { "LongNameBeforeAValidPlaceholder", "{" + longName + "{ok}", 1 },
                       LongTextCase { "ManyOpeningBraces", juce::String::repeatedString ("{", 100000), 0 },
                       LongTextCase { "ManyReferenceOpeners", juce::String::repeatedString ("{@", 50000), 0 },
                       LongTextCase { "ManyPlaceholders", juce::String::repeatedString ("{p}", 30000), 30000 },
                       LongTextCase { "LongestNameThatIsStillAPlaceholder",
                                      "{" + juce::String::repeatedString ("n", (int) TextPatterns::maxIdentifierLength) + "}", 1 },
                       LongTextCase { "LongestNameAfterADoubledBrace",
                                      "{{" + juce::String::repeatedString ("n", (int) TextPatterns::maxIdentifierLength) + "}", 1 },
                       LongTextCase { "OneCharacterTooLongForAPlaceholder",
                                      "{" + juce::String::repeatedString ("n", (int) TextPatterns::maxIdentifierLength + 1) + "}", 0 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Runs on the normal stack. The leading non-ASCII character and a non-ASCII value make character
// and byte counts differ, so all 100000 replacements must land at the right positions to match the
// expected text.
TEST (LongInput, ManyPlaceholdersAreAllFilled)
{
    test::TestRegistry registry;
    auto& entry = registry.add ("a", { "p" });
    registry.loadInline (juce::String::fromUTF8 ("a\n\t\xc3\xa4") + juce::String::repeatedString ("{p}-", 100000) + "\n");

    const auto filled = entry.getTextWithReplacements (makeReplacementMap ("p", juce::String::fromUTF8 ("\xe2\x82\xac")));

    EXPECT_EQ (filled, juce::String::fromUTF8 ("\xc3\xa4") + juce::String::repeatedString (juce::String::fromUTF8 ("\xe2\x82\xac-"), 100000));
}

TEST (LongInput, LongIdLineIsReportedNotMatched)
{
    juce::StringArray errors;

    ASSERT_TRUE (test::runOnSmallStack ([&]
    {
        // Kept as a std::string so the buffer passed as data() and size() lives through the parse.
        const auto content = (longName + "\n").toStdString();
        errors = TextsFileParser::parse (content.data(), content.size()).errors;
    }));

    EXPECT_EQ (errors, juce::StringArray ("[line:1] PARSE ERROR: Expecting text ID"));
}

// t0 refers to t1, which refers to t2, and so on up to t20000. Each level adds one "." before its
// reference. Resolution stops after maxReferenceDepth levels: with a depth of 3, for example,
// t0..t2 give "..." and {@t3} is dropped and reported.
TEST (LongInput, ReferenceChainStopsAtTheDepthLimit)
{
    constexpr int chainLength = 20000;
    std::string content;

    for (int i = 0; i < chainLength; ++i)
        content += "t" + std::to_string (i) + "\n\t.{@t" + std::to_string (i + 1) + "}\n";

    // The closing "end" lies far beyond the depth limit, so it never appears in the result.
    content += "t" + std::to_string (chainLength) + "\n\tend\n";

    juce::String text;
    juce::StringArray errors;

    ASSERT_TRUE (test::runOnSmallStack ([&]
    {
        test::TestRegistry registry;
        auto& first = registry.add ("t0");
        registry.loadInline (content);
        text = first.getText();
        errors = registry.manager.getErrors();
    }));

    const auto depth = (int) TextResolver::maxReferenceDepth;
    EXPECT_EQ (text, juce::String::repeatedString (".", depth));
    // Only the first reference past the limit is reported, once.
    EXPECT_EQ (errors, juce::StringArray ("Unresolved text reference: t" + juce::String (depth) + "."));
}

TEST (LongInput, RepeatedReferencesStopAtTheSizeLimit)
{
    // Each text doubles the one it refers to: 4 GiB if nothing stopped it.
    constexpr int levels = 28;
    // Keeps the chain shorter than the depth limit, so only the size limit can stop it.
    static_assert (levels < (int) TextResolver::maxReferenceDepth);
    std::string content;

    for (int i = 0; i < levels; ++i)
        content += "t" + std::to_string (i) + "\n\t{@t" + std::to_string (i + 1) + "}{@t" + std::to_string (i + 1) + "}\n";

    // The 16-byte leaf doubles at each level: t27 is 32 bytes, t26 is 64, and so on.
    content += "t" + std::to_string (levels) + "\n\t0123456789abcdef\n";

    juce::String text;
    juce::StringArray errors;

    ASSERT_TRUE (test::runOnSmallStack ([&]
    {
        test::TestRegistry registry;
        auto& first = registry.add ("t0");
        registry.loadInline (content);
        text = first.getText();
        errors = registry.manager.getErrors();
    }));

    // The result must not pass the limit, yet it must reach at least half of it, so resolution
    // keeps filling until the limit rather than stopping at the first large reference.
    EXPECT_LE ((size_t) text.getNumBytesAsUTF8(), TextResolver::maxResolvedTextBytes);
    EXPECT_GE ((size_t) text.getNumBytesAsUTF8(), TextResolver::maxResolvedTextBytes / 2);
    ASSERT_FALSE (errors.isEmpty());

    // Every reference that was cut off is reported as unresolved.
    for (const auto& error : errors)
        EXPECT_TRUE (error.startsWith ("Unresolved text reference: t")) << error;
}

// Each "\tword\\n" line adds five characters ("word" plus the newline from the escape), and no
// separator is added between lines, giving 1000000.
TEST (LongInput, ManyTextLinesJoinIntoOneText)
{
    const auto content = "a\n" + juce::String::repeatedString ("\tword\\n\n", 200000);
    test::TestRegistry registry;
    auto& entry = registry.add ("a");
    registry.loadInline (content);

    EXPECT_EQ (entry.getText().length(), 200000 * 5);
}
} // namespace
} // namespace lullspan::LongInputTest
