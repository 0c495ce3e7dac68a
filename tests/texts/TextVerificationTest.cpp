/*
 * Exercises the text manager's verify(), which compares the texts loaded by loadInline with the
 * entries registered through add and their declared placeholder names. Before any load, verify()
 * returns false and reports nothing. When every text matches, it returns true and leaves earlier
 * load messages in place. Otherwise it appends its reports in a fixed order: unused texts in
 * sorted order, missing texts in entry order, then one replacement-mismatch report per entry. Each
 * call appends its messages again, so the errors list accumulates across calls.
 */
#include "TestRegistry.h"

#include <gtest/gtest.h>

namespace lullspan::TextVerificationTest
{
namespace
{
TEST (TextVerification, FalseAndSilentBeforeLoading)
{
    // The registry has an entry but nothing has been loaded into it.
    test::TestRegistry registry;
    registry.add ("a");

    EXPECT_FALSE (registry.manager.isLoaded());
    // Without a load, verify() fails but adds nothing, as the next check confirms.
    EXPECT_FALSE (registry.manager.verify());
    EXPECT_TRUE (registry.manager.getErrors().isEmpty());
}

TEST (TextVerification, MatchingTextsAddNothingAndKeepEarlierMessages)
{
    test::TestRegistry registry;
    registry.add ("a", { "path" });
    registry.add ("b");
    registry.loadInline ("a\n\tOpen {path}, {path}\nb\n\tB{@gone}\n-\n");

    const juce::StringArray loadMessages { "[line:5] PARSE ERROR: Expecting text ID", "Unresolved text reference: gone." };
    EXPECT_EQ (registry.manager.getErrors(), loadMessages);
    // A successful verify() leaves the load messages untouched, so it neither clears the list nor
    // adds to it.
    EXPECT_TRUE (registry.manager.verify());
    EXPECT_EQ (registry.manager.getErrors(), loadMessages);
}

// A single report case: the test takes its name from name, loads source inline, and expects
// verify() to append exactly messages.
struct VerifyCase
{
    const char* name;
    const char* source;
    std::vector<juce::String> messages;
};

class TextVerificationReport : public ::testing::TestWithParam<VerifyCase>
{
};

// Entries: "a" declares path, "b" declares name and similarName, "c" declares nothing.
TEST_P (TextVerificationReport, ListsEachKindOfDisagreement)
{
    const auto& c = GetParam();
    test::TestRegistry registry;
    registry.add ("a", { "path" });
    registry.add ("b", { "name", "similarName" });
    registry.add ("c");
    registry.loadInline (c.source);

    // Counting the messages first means only those verify() appends are compared, not the load
    // errors that came before.
    const auto before = registry.manager.getErrors().size();
    EXPECT_FALSE (registry.manager.verify());

    const auto errors = registry.manager.getErrors();
    juce::StringArray added;

    for (int i = before; i < errors.size(); ++i)
        added.add (errors[i]);

    EXPECT_EQ (added, juce::StringArray (c.messages.data(), (int) c.messages.size()));
}

// An entry with declared names is listed as id(names). Unused IDs are sorted, so alpha comes
// before zeta even though zeta comes first in the source. In each mismatch, missing names come
// before undeclared ones. An entry that is itself missing gets no mismatch report.
INSTANTIATE_TEST_SUITE_P (
    Sources, TextVerificationReport,
    ::testing::Values (
        VerifyCase { "UnusedTextsSorted", "zeta\n\tZ\na\n\t{path}\nb\n\t{name} {similarName}\nc\n\tC\nalpha\n\tA\n",
                     { "Unused Texts:\n    alpha\n    zeta" } },
        VerifyCase { "MissingTextsInEntryOrderWithDeclaredNames", "c\n\tC\n",
                     { "Missing Texts:\n    a(path)\n    b(name, similarName)" } },
        VerifyCase { "MissingNameAndUndeclaredName", "a\n\t{file}\nb\n\t{name} {similarName}\nc\n\tC\n",
                     { "Replacement mismatch: a\n    - missing: path\n    - undeclared: file" } },
        VerifyCase { "UndeclaredNameUsedTwiceIsListedOnce", "a\n\t{path}\nb\n\t{name} {similarName}\nc\n\t{x} {x}\n",
                     { "Replacement mismatch: c\n    - undeclared: x" } },
        VerifyCase { "AllMissingNames", "a\n\tno placeholder\nb\n\tnone\nc\n\tC\n",
                     { "Replacement mismatch: a\n    - missing: path",
                       "Replacement mismatch: b\n    - missing: name\n    - missing: similarName" } },
        VerifyCase { "MissingEntryIsNotComparedAndReportsComeInOrder", "b\n\t{other}\nc\n\tC\nextra\n\tE\n",
                     { "Unused Texts:\n    extra", "Missing Texts:\n    a(path)",
                       "Replacement mismatch: b\n    - missing: name\n    - missing: similarName\n    - undeclared: other" } }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Loaded with the second argument set, a bare ID with no text lines counts as an empty text, so
// every declared name of "a" is reported missing.
TEST (TextVerification, DebugModeEmptyTextMissesAllDeclaredNames)
{
    test::TestRegistry registry;
    registry.add ("a", { "path" });
    registry.loadInline ("a\n", true);

    EXPECT_FALSE (registry.manager.verify());
    EXPECT_EQ (registry.manager.getErrors(), juce::StringArray ("Replacement mismatch: a\n    - missing: path"));
}

// The two calls add the same two messages twice, which shows verify() does not deduplicate against
// earlier output.
TEST (TextVerification, EveryCallAppendsItsMessagesAgain)
{
    test::TestRegistry registry;
    registry.add ("a");
    registry.loadInline ("b\n\tB\n");

    EXPECT_FALSE (registry.manager.verify());
    EXPECT_FALSE (registry.manager.verify());

    // Because "a" declares no names, it is listed without parentheses.
    const juce::StringArray once { "Unused Texts:\n    b", "Missing Texts:\n    a" };
    juce::StringArray twice (once);
    twice.addArray (once);
    EXPECT_EQ (registry.manager.getErrors(), twice);
}
} // namespace
} // namespace lullspan::TextVerificationTest
