/*
 * Tests format() on its placeholder grammar: explicit and automatic indexes, brace escapes, and a
 * spec of conversion letter, alignment, fill and width. They also cover which malformed or
 * unfillable placeholders are copied unchanged. Further tests check that one argument's formatting
 * does not carry into the next, that strings are written as UTF-8, and that the global locale has
 * no effect.
 */
#include "texts/Format.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>

namespace lullspan::FormatTest
{
namespace
{
struct IntCase
{
    const char* pattern;
    int value;
    const char* expected;
};

class FormatInt : public ::testing::TestWithParam<IntCase>
{
};

TEST_P (FormatInt, WritesTheIntAsItsPlaceholderAsks)
{
    const auto& c = GetParam();
    EXPECT_EQ (format (c.pattern, c.value), juce::String (c.expected)) << c.pattern;
}

// The spec reads as an optional conversion letter (x, o or d), an optional alignment, an optional
// fill character followed by "_", then the width. Padding goes on the left unless "<" is given,
// and a precision or float letter leaves an int unchanged. In "{0:x>0_4}", 255 becomes "ff" and is
// right-aligned with fill "0" to width 4, giving "00ff". -1 in hex shows all 32 bits.
INSTANTIATE_TEST_SUITE_P (Placeholders, FormatInt,
                          ::testing::Values (IntCase { "{0}", 7, "7" },
                                             IntCase { "{0}", -12, "-12" },
                                             IntCase { "{0:x}", 255, "ff" },
                                             IntCase { "{0:x}", -1, "ffffffff" },
                                             IntCase { "{0:o}", 8, "10" },
                                             IntCase { "{0:d}", 8, "8" },
                                             IntCase { "{0:5}", 42, "   42" },
                                             IntCase { "{0:<5}", 42, "42   " },
                                             IntCase { "{0:>5}", 42, "   42" },
                                             IntCase { "{0:0_5}", 42, "00042" },
                                             IntCase { "{0:<*_5}", 42, "42***" },
                                             IntCase { "{0:x>0_4}", 255, "00ff" },
                                             IntCase { "{0:.3}", 42, "42" },
                                             IntCase { "{0:.3f}", 42, "42" },
                                             IntCase { "{0:8.2e}", 42, "      42" },
                                             IntCase { "{0:}", 42, "42" },
                                             IntCase { "{}", 3, "3" },
                                             IntCase { "[line:{0}] PARSE ERROR: Expecting text ID", 14, "[line:14] PARSE ERROR: Expecting text ID" }));

struct PatternCase
{
    const char* pattern;
    const char* expected;
};

class FormatPattern : public ::testing::TestWithParam<PatternCase>
{
};

// Arguments: 1, "two", 3.
TEST_P (FormatPattern, ScansThePatternOnce)
{
    const auto& c = GetParam();
    EXPECT_EQ (format (c.pattern, 1, juce::String ("two"), 3), juce::String::fromUTF8 (c.expected)) << c.pattern;
}

// A placeholder that cannot be filled is copied as written. That covers an index beyond the three
// arguments, an automatic index past the end, a non-digit or spaced index, or an index of twenty
// digits. The automatic index counts from 0 on its own, so "{1} {} {}" gives two, 1, two. In
// "{{{0}}}" the outer pairs are escapes and the middle is {0}, giving "{1}".
INSTANTIATE_TEST_SUITE_P (Grammar, FormatPattern,
                          ::testing::Values (PatternCase { "{0} {1} {2}", "1 two 3" },
                                             PatternCase { "{2}{1}{0}{1}", "3two1two" },
                                             PatternCase { "{} {} {}", "1 two 3" },
                                             PatternCase { "{1} {} {}", "two 1 two" },      // automatic index ignores indexed ones
                                             PatternCase { "{{0}} {{}}", "{0} {}" },
                                             PatternCase { "{{{0}}}", "{1}" },
                                             PatternCase { "{3} {9:x} {}", "{3} {9:x} 1" },   // too few arguments: copied unchanged
                                             PatternCase { "{} {} {} {}", "1 two 3 {}" },
                                             PatternCase { "{", "{" },                    // incomplete placeholders copy one brace
                                             PatternCase { "{0", "{0" },
                                             PatternCase { "{0:x", "{0:x" },
                                             PatternCase { "{a}{0}", "{a}1" },
                                             PatternCase { "{ 0}", "{ 0}" },
                                             PatternCase { "a } b }", "a } b }" },
                                             PatternCase { "{99999999999999999999}", "{99999999999999999999}" },
                                             PatternCase { "{1:>6}|{1:<6}|{1:#_6}", "   two|two   |###two" },
                                             PatternCase { "{1:x_6}", "{1:x_6}" },              // "x" is the conversion letter, not a fill
                                             PatternCase { "{1:x.1}", "two" }, // conversion and precision do not touch strings
                                             PatternCase { "\xc3\xa4 {1} \xe2\x82\xac", "\xc3\xa4 two \xe2\x82\xac" },
                                             PatternCase { "", "" }));

TEST (Format, LeavesTheStreamAsItWasAfterAFormattedArgument)
{
    // Hex for the first 255 must not leave the second written in hex.
    EXPECT_EQ (format ("{0:x} {1}", 255, 255), "ff 255");
    // Left alignment with fill 0 turns 7 into "7000", the next 7 is padded with spaces to width 4,
    // and the third gets no padding.
    EXPECT_EQ (format ("{0:<0_4} {1:4} {2}", 7, 7, 7), "7000    7 7");
}

TEST (Format, WritesStringArgumentsAsUtf8)
{
    const juce::String path = juce::String::fromUTF8 ("/Users/J\xc3\xb6rg/Presets");
    EXPECT_EQ (format ("Text source: {0}", path), "Text source: " + path);
    EXPECT_EQ (format ("Unresolved text reference: {0}.", juce::String ("missing")), "Unresolved text reference: missing.");
}

TEST (Format, IgnoresTheGlobalLocale)
{
    struct Grouping : std::numpunct<char>
    {
        char do_thousands_sep() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };

    // The global locale groups thousands with commas, yet format must still write 1234567 without
    // separators. The old locale is restored before the check, so a failure does not leak into
    // later tests.
    const auto previous = std::locale::global (std::locale (std::locale::classic(), new Grouping));
    const auto text = format ("{0}", 1234567);
    std::locale::global (previous);

    EXPECT_EQ (text, "1234567");
}

TEST (Format, WithoutArgumentsOnlyUnescapesBraces)
{
    // With no arguments "{0}" has nothing to fill and stays as written, while doubled braces still
    // become single ones.
    EXPECT_EQ (format ("TextsFilePath {{x}} {0}"), "TextsFilePath {x} {0}");
    // A null pattern gives an empty string.
    EXPECT_EQ (format (nullptr), "");
}
} // namespace
} // namespace lullspan::FormatTest
