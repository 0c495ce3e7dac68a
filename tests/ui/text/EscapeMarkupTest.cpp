#include <gtest/gtest.h>

#include "ui/text/EscapeMarkup.h"
#include "ui/text/TextMarkup.h"

namespace lullspan::test::EscapeMarkupTest
{
namespace
{
// An escaped value parses back to one plain run holding the value itself.
TEST (EscapeMarkup, AValueShowsAsWrittenInsideMarkup)
{
    const juce::String values[] {
        "plain text",
        "/home/user/[presets]/a|b.fxp",
        "[Click|link|https://evil.example/]",
        "ends with a caret ^",
        "^[]|^^",
        "a ] cuts nothing off",
        juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f [\xe2\x82\xac]")),
    };
    for (const auto& value : values)
    {
        SCOPED_TRACE (value);
        const auto runs = parseMarkup (escapeMarkup (value));
        ASSERT_EQ (runs.size(), 1u);
        EXPECT_EQ (runs[0].text, value);
        EXPECT_TRUE (runs[0].kind.isEmpty());

        // Inside a sentence the value stays one piece of plain text.
        const auto sentence = parseMarkup ("File " + escapeMarkup (value) + " saved.");
        ASSERT_EQ (sentence.size(), 1u);
        EXPECT_EQ (sentence[0].text, "File " + value + " saved.");
    }
    EXPECT_EQ (escapeMarkup ("a[b|c]d^"), "a^[b^|c^]d^^");
    EXPECT_EQ (escapeMarkup (""), "");
}
} // namespace
} // namespace lullspan::test::EscapeMarkupTest
