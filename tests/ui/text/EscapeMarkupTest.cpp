#include "ui/text/EscapeMarkup.h"

#include <gtest/gtest.h>

namespace lullspan
{
namespace
{
TEST (EscapeMarkup, PutsACaretBeforeEveryMarkupCharacterOnly)
{
    struct Case
    {
        juce::String text, escaped;
    };
    const Case cases[] = {
        { "", "" },
        { "/Users/me/Presets/Warm Pad.fxp", "/Users/me/Presets/Warm Pad.fxp" },
        { "[", "^[" },
        { "]|", "^]^|" },
        { "^", "^^" },
        { "^[", "^^^[" },
        { "/tmp/a[b|c]^d/x.fxp", "/tmp/a^[b^|c^]^^d/x.fxp" },
        { "[link|url|https://x]", "^[link^|url^|https://x^]" },
        { juce::CharPointer_UTF8 ("Caf\xc3\xa9 [\xe2\x86\x92]"), juce::CharPointer_UTF8 ("Caf\xc3\xa9 ^[\xe2\x86\x92^]") },
    };
    for (const auto& c : cases)
        EXPECT_EQ (escapeMarkup (c.text), c.escaped) << c.text;
}
} // namespace
} // namespace lullspan
