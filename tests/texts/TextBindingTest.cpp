/*
 * Tests how loaded texts are bound to entries: where findPlaceholders finds names and at which
 * character positions, how getTextWithReplacements fills them from a map, and what missing or
 * empty texts yield in and out of debug mode. Most tests follow one order: build a TestRegistry,
 * register entries with add, then loadInline a source made of an ID line and tab-indented text
 * lines, and read the bound entries. Entries added after the load are bound as they are
 * registered.
 */
#include "TestRegistry.h"

#include "texts/TextBinding.h"

#include <gtest/gtest.h>

namespace lullspan::TextBindingTest
{
namespace
{
using Placeholders = std::vector<TextEntry::Placeholder>;

// One findPlaceholders case; the instantiation uses name as the test name.
struct PlaceholderCase
{
    const char* name;
    const char* text; // bound text, UTF-8
    // Each element holds a name, a start character index and a length that counts the braces. For
    // example, "{path} is gone" gives ("path", 0, 6).
    Placeholders expected;
};

class PlaceholderSearch : public ::testing::TestWithParam<PlaceholderCase>
{
};

TEST_P (PlaceholderSearch, FindsNamesAndCharacterPositions)
{
    const auto& c = GetParam();
    // The text is decoded from UTF-8 first, so positions count characters. In AfterNonAscii,
    // "{name}" is at index 3 even though more bytes come before it.
    EXPECT_EQ (findPlaceholders (juce::String::fromUTF8 (c.text)), c.expected);
}

// A backslash keeps "{a}" from being a placeholder, which puts "{b}" at 5. In "{{a}}" the first
// brace is plain text. Names may not be empty, start with a digit, or contain spaces, "@" or "-".
INSTANTIATE_TEST_SUITE_P (
    Texts, PlaceholderSearch,
    ::testing::Values (PlaceholderCase { "AtStart", "{path} is gone", { { "path", 0, 6 } } },
                       PlaceholderCase { "Adjacent", "{a}{b}", { { "a", 0, 3 }, { "b", 3, 3 } } },
                       PlaceholderCase { "SameNameTwice", "{x} and {x}", { { "x", 0, 3 }, { "x", 8, 3 } } },
                       PlaceholderCase { "AfterNonAscii", "\xc3\xa4\xe2\x82\xac {name}!", { { "name", 3, 6 } } },
                       PlaceholderCase { "BackslashStopsIt", "\\{a} {b}", { { "b", 5, 3 } } },
                       PlaceholderCase { "DoubledBraceIsTextThenPlaceholder", "{{a}}", { { "a", 1, 3 } } },
                       PlaceholderCase { "NotNames", "{} {1a} {a b} {@ref} {a-b}", {} },
                       PlaceholderCase { "UnderscoresAndDigits", "{_x9}", { { "_x9", 0, 5 } } }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (TextEntryBinding, EscapedBracesInTheSourceBecomeAPlaceholder)
{
    test::TestRegistry registry;
    auto& entry = registry.add ("a");
    // The source escapes "\{path\}" become real braces before the placeholder search, giving a
    // placeholder at index 5.
    registry.loadInline ("a\n\tOpen \\{path\\}?\n");

    EXPECT_EQ (entry.getText(), "Open {path}?");
    EXPECT_EQ (entry.getPlaceholders(), (Placeholders { { "path", 5, 6 } }));
}

struct FillCase
{
    const char* name;
    const char* text;
    // Names with no key in this map are left as written in the result.
    ReplacementMap values;
    const char* expected;
};

class PlaceholderFilling : public ::testing::TestWithParam<FillCase>
{
};

TEST_P (PlaceholderFilling, ReplacesOnlyNamesInTheMap)
{
    const auto& c = GetParam();
    test::TestRegistry registry;
    auto& entry = registry.add ("a");
    registry.loadInline ("a\n\t" + juce::String::fromUTF8 (c.text) + "\n");

    EXPECT_EQ (entry.getTextWithReplacements (c.values), juce::String::fromUTF8 (c.expected));
}

// Values are inserted without being searched again, an empty value removes its placeholder, and a
// key that is not in the text has no effect.
INSTANTIATE_TEST_SUITE_P (
    Maps, PlaceholderFilling,
    ::testing::Values (FillCase { "One", "Cannot read {path}.", makeReplacementMap ("path", "/tmp/x.fxp"), "Cannot read /tmp/x.fxp." },
                       FillCase { "SameNameTwice", "{x}+{x}", makeReplacementMap ("x", "1"), "1+1" },
                       FillCase { "Several", "{b}{a}{b}", { { "a", "A" }, { "b", "BB" } }, "BBABB" },
                       FillCase { "NameMissingFromMap", "{a} {b}", makeReplacementMap ("a", "1"), "1 {b}" },
                       FillCase { "EmptyMap", "{a} {b}", {}, "{a} {b}" },
                       FillCase { "NameNotInText", "plain {a}", makeReplacementMap ("zzz", "1"), "plain {a}" },
                       FillCase { "EmptyValueRemovesIt", "[{a}]", makeReplacementMap ("a", ""), "[]" },
                       FillCase { "ValuesAreNotSearchedAgain", "{a}", makeReplacementMap ("a", "{a}{b}"), "{a}{b}" },
                       FillCase { "NonAsciiAroundPlaceholders", "\xc3\xa4\xc3\xa4 {n} \xe2\x82\xac {n}",
                                  makeReplacementMap ("n", juce::String::fromUTF8 ("\xc3\xb6")), "\xc3\xa4\xc3\xa4 \xc3\xb6 \xe2\x82\xac \xc3\xb6" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Outside debug mode, an unknown ID and an ID with no text lines both read as "". Only isFound
// tells them apart, and filling an empty text still gives "".
TEST (TextEntryBinding, MissingAndEmptyTextsOutsideDebugMode)
{
    test::TestRegistry registry;
    auto& missing = registry.add ("missing");
    auto& empty = registry.add ("empty");
    // "empty" has an ID line but no text lines, so it is found with an empty text.
    registry.loadInline ("empty\n");

    EXPECT_EQ (missing.getText(), "");
    EXPECT_FALSE (missing.isFound());
    EXPECT_EQ (empty.getText(), "");
    EXPECT_TRUE (empty.isFound());
    EXPECT_EQ (empty.getTextWithReplacements (makeReplacementMap ("a", "b")), "");
}

// In debug mode, missing and empty texts show "#" followed by their ID. A missing entry still has
// no placeholders, even with a declared name.
TEST (TextEntryBinding, DebugModeShowsTheIdOfMissingAndEmptyTexts)
{
    test::TestRegistry registry;
    auto& missing = registry.add ("missing", { "name" });
    auto& empty = registry.add ("empty");
    auto& present = registry.add ("present");
    // The second argument turns on debug mode.
    registry.loadInline ("empty\npresent\n\tHi {name}\n", true);

    EXPECT_TRUE (registry.manager.isDebugMode());
    EXPECT_EQ (missing.getText(), "#missing");
    EXPECT_FALSE (missing.isFound());
    EXPECT_TRUE (missing.getPlaceholders().empty());
    EXPECT_EQ (empty.getText(), "#empty");
    EXPECT_TRUE (empty.isFound());
    EXPECT_EQ (present.getText(), "Hi {name}");
    EXPECT_EQ (present.getPlaceholders().size(), 1u);
}

TEST (TextEntryBinding, EntriesAreBoundWhenRegisteredAndKeepTheirIdentity)
{
    test::TestRegistry registry;
    auto& early = registry.add ("a", { "x" });
    registry.loadInline ("a\n\tA {x}\nb\n\tB\n");
    // Registered after the load, yet bound at once to the already loaded "B".
    auto& late = registry.add ("b");

    EXPECT_EQ (early.getText(), "A {x}");
    EXPECT_EQ (late.getText(), "B");
    EXPECT_EQ (early.getId(), "a");
    EXPECT_EQ (early.getDeclaredNames(), (std::unordered_set<juce::String> { "x" }));
    EXPECT_EQ (&early.getManager(), &registry.manager);
}

// A null ID is stored as an empty one.
TEST (TextEntryBinding, NullIdIsEmpty)
{
    test::TestRegistry registry;
    auto& entry = registry.add (nullptr);

    EXPECT_EQ (entry.getId(), "");
    EXPECT_EQ (entry.getText(), "");
}
} // namespace
} // namespace lullspan::TextBindingTest
