/*
 * Checks parseMarkup with a table that pairs each line of markup with the runs it must yield. A
 * bracketed stretch splits into fields at "|": the shown text, then the kind, then any arguments.
 * Plain text between brackets forms runs with no kind. Each run's start and end index the visible
 * text with the markup removed, and the end is exclusive.
 */
#include "ui/text/TextMarkup.h"

#include <gtest/gtest.h>

namespace lullspan::TextMarkupTest
{
namespace
{
// One expected run; arguments are the fields after the kind, in order.
struct ExpectedRun
{
    const char* text;
    const char* kind;
    std::vector<const char*> arguments;
    int start, end;
};

TEST (TextMarkup, RunsOfMarkedUpTexts)
{
    // An empty bracket still ends the plain run before it, so "x [a|k] [] y" yields " " and " y"
    // as separate runs.
    const struct
    {
        const char* markup;
        std::vector<ExpectedRun> runs;
    } cases[] = {
        { "Visit [our site|link|target] now",
          { { "Visit ", "", {}, 0, 6 }, { "our site", "link", { "target" }, 6, 14 }, { " now", "", {}, 14, 18 } } },
        { "", {} },
        { "plain", { { "plain", "", {}, 0, 5 } } },
        { "a^[b", { { "a[b", "", {}, 0, 3 } } },      // "^" takes the next character
        { "^^^|^]", { { "^|]", "", {}, 0, 3 } } },
        { "ab^", { { "ab", "", {}, 0, 2 } } },         // a trailing "^" takes nothing
        { "a|b", { { "a", "", {}, 0, 1 } } },          // "|" outside brackets ends the text
        { "a]b", { { "a", "", {}, 0, 1 } } },
        { "[x|k", {} },                                // never closed: nothing, and nothing after it
        { "a [x|k", { { "a ", "", {}, 0, 2 } } },
        { "a[b[c|k]d", { { "a", "", {}, 0, 1 }, { "c", "k", {}, 2, 3 }, { "d", "", {}, 3, 4 } } }, // the first bracket is dropped
        { "a []b", { { "a ", "", {}, 0, 2 }, { "b", "", {}, 2, 3 } } },                            // an empty bracket yields nothing
        { "[]", {} },
        { "x [a|k] [] y", { { "x ", "", {}, 0, 2 }, { "a", "k", {}, 2, 3 }, { " ", "", {}, 3, 4 }, { " y", "", {}, 4, 6 } } },
        { "[word]", { { "word", "", {}, 0, 4 } } },
        { "[t|k|one|two|three]", { { "t", "k", { "one", "two", "three" }, 0, 1 } } },
        { "[t||k]", { { "t", "k", {}, 0, 1 } } },      // an empty field is no field
        // Positions count code points, not bytes.
        { "Grüße [ĺink|link|ü]…", { { "Grüße ", "", {}, 0, 6 }, { "ĺink", "link", { "ü" }, 6, 10 }, { "…", "", {}, 10, 11 } } },
    };
    for (const auto& c : cases)
    {
        // The literals are UTF-8 bytes, so both the input and the expected strings go through
        // fromUTF8.
        const auto runs = parseMarkup (juce::String::fromUTF8 (c.markup));
        ASSERT_EQ (runs.size(), c.runs.size()) << c.markup;
        for (std::size_t i = 0; i < runs.size(); ++i)
        {
            const auto& e = c.runs[i];
            EXPECT_EQ (runs[i].text, juce::String::fromUTF8 (e.text)) << c.markup << " run " << i;
            EXPECT_EQ (runs[i].kind, juce::String::fromUTF8 (e.kind)) << c.markup << " run " << i;
            EXPECT_EQ (runs[i].start, e.start) << c.markup << " run " << i;
            EXPECT_EQ (runs[i].end, e.end) << c.markup << " run " << i;
            // The count is asserted first, so the loop below never reads past the expected
            // arguments.
            ASSERT_EQ (runs[i].arguments.size(), (int) e.arguments.size()) << c.markup << " run " << i;
            for (int a = 0; a < runs[i].arguments.size(); ++a)
                EXPECT_EQ (runs[i].arguments[a], juce::String::fromUTF8 (e.arguments[(size_t) a])) << c.markup;
        }
    }
}
} // namespace
} // namespace lullspan::TextMarkupTest
