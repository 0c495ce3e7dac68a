/*
 * Checks the texts shown for parameter values: plain numbers to a number of significant digits,
 * short values with a k suffix, percentages, smoothing length labels and times around an off band,
 * and the low and high split frequencies. Each table test runs its rows through one function and
 * streams the input on failure, so the failing row is named.
 */
#include "product/state/SmoothLengthText.h"
#include "product/state/SplitFrequencyText.h"
#include "product/state/ValueFormatting.h"

#include <gtest/gtest.h>

#include <limits>

namespace lullspan::ValueTextsTest
{
namespace
{
// One row of a single-input table: the input and the exact text expected for it.
struct TextCase
{
    float value;
    const char* text;
};

TEST (ValueFormatting, SignificantDigits)
{
    struct Case
    {
        float value;
        int digits;
        const char* text;
    };
    // The decimals shown are the digits left after the integer part, and a value below 1 counts as
    // one integer digit, so 25.0 with 3 keeps one decimal and 0.5 with 4 keeps three. A rounding
    // carry adds a digit instead of a decimal: 99.96 gives 100 and 999.5 gives 1000. A tiny value
    // such as 0.0001234 with 4 collapses to 0.000.
    for (const Case& c : { Case { 25.0f, 3, "25.0" }, Case { 123.456f, 3, "123" }, Case { 99.96f, 3, "100" },
                           Case { 100.0f, 3, "100" }, Case { 999.5f, 3, "1000" }, Case { 0.5f, 4, "0.500" },
                           Case { 0.0001234f, 4, "0.000" }, Case { 0.0f, 3, "0.00" }, Case { 0.0f, 4, "0.000" },
                           Case { -25.0f, 3, "-25.0" }, Case { -0.5f, 4, "-0.500" }, Case { 1.0f, 3, "1.00" } })
        EXPECT_EQ (formatSignificant (c.value, c.digits), c.text) << c.value << " with " << c.digits;
}

TEST (ValueFormatting, ShortValues)
{
    // Three significant digits below 1000, then thousands with a k suffix, so 1234.5 gives 1.23k.
    // 9.995 is stored as a float just under 9.995, so it rounds down to 9.99.
    for (const TextCase& c : { TextCase { 0.0f, "0.000" }, TextCase { 1.0f, "1.00" }, TextCase { 9.995f, "9.99" },
                               TextCase { 10.0f, "10.0" }, TextCase { 999.4f, "999" }, TextCase { 1000.0f, "1.00k" },
                               TextCase { 1234.5f, "1.23k" }, TextCase { 18101.9f, "18.1k" }, TextCase { 0.5f, "0.500" } })
        EXPECT_EQ (formatValueShort (c.value), c.text) << c.value;
}

TEST (ValueFormatting, Percentages)
{
    // Percentages are cut, not rounded, and the float product keeps its error: 0.53f lies just
    // under 0.53, so times 100 it is 52.99… and shows as 52%.
    for (const TextCase& c : { TextCase { 0.0f, "0%" }, TextCase { 0.5f, "50%" }, TextCase { 1.0f, "100%" },
                               TextCase { 0.999f, "99%" }, TextCase { 0.53f, "52%" }, TextCase { 0.59f, "58%" } })
        EXPECT_EQ (formatPercent (c.value), c.text) << c.value;
}

TEST (ValueFormatting, NumbersThatAreNoNumbersGiveAPlaceholder)
{
    // For NaN and infinity the two number formatters must give a dash, and formatPercent must only
    // not throw.
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        EXPECT_EQ (formatSignificant (bad, 3), "-");
        EXPECT_EQ (formatValueShort (bad), "-");
        EXPECT_NO_THROW (formatPercent (bad));
    }
    // A huge finite value gives this fixed text rather than the full number.
    EXPECT_EQ (formatPercent (1.0e30f), "1000000000%");
}

TEST (SmoothLengthText, LabelsAndTimes)
{
    // FX covers 0 to 0.25 and Perc. covers 0.26 to 0.44, below the Off band of 0.45 to 0.55. Above
    // that band, Sust. runs to 0.81 and Swell starts at 0.83. Times shrink toward the band: 0.1
    // lies 0.35 from 0.45, and (0.35/0.45)^3 × 0.5 s ≈ 235ms.
    for (const TextCase& c : { TextCase { 0.0f, "FX\n500ms" }, TextCase { 0.1f, "FX\n235ms" }, TextCase { 0.25f, "FX\n43ms" },
                               TextCase { 0.26f, "Perc.\n37ms" }, TextCase { 0.3f, "Perc.\n18ms" },
                               TextCase { 0.43f, "Perc.\n0.04ms" }, TextCase { 0.44f, "Perc.\n0.005ms" },
                               TextCase { 0.45f, "Off" }, TextCase { 0.5f, "Off" }, TextCase { 0.55f, "Off" },
                               TextCase { 0.643f, "Sust.\n4.4ms" }, TextCase { 0.7f, "Sust.\n18ms" },
                               TextCase { 0.81f, "Sust.\n96ms" }, TextCase { 0.83f, "Swell\n120ms" },
                               TextCase { 0.9f, "Swell\n235ms" }, TextCase { 1.0f, "Swell\n500ms" } })
        EXPECT_EQ (smoothLengthToText (c.value), c.text) << c.value;
}

TEST (SmoothLengthText, TimeGrowsWithTheCubeOfTheDistanceFromTheDeadZone)
{
    // The off band has no label and zero seconds, and both ends reach 0.5 s.
    EXPECT_EQ (smoothLengthFor (0.5f).label, nullptr);
    EXPECT_EQ (smoothLengthFor (0.5f).seconds, 0.0f);
    EXPECT_FLOAT_EQ (smoothLengthFor (0.0f).seconds, 0.5f);
    EXPECT_FLOAT_EQ (smoothLengthFor (1.0f).seconds, 0.5f);
    EXPECT_FLOAT_EQ (smoothLengthFor (0.225f).seconds, 0.0625f); // half way: (1/2)^3 / 2

    // Outside 0 to 1 the ends hold; NaN means no smoothing.
    EXPECT_EQ (smoothLengthToText (-3.0f), "FX\n500ms");
    EXPECT_EQ (smoothLengthToText (7.0f), "Swell\n500ms");
    EXPECT_EQ (smoothLengthToText (std::numeric_limits<float>::quiet_NaN()), "Off");
}

TEST (SplitFrequencyText, Frequencies)
{
    // The three points fit a geometric sweep from 25 Hz to 18101.9 Hz: at 0.5 the value is 25 ×
    // √(18101.9/25) ≈ 672.7.
    EXPECT_FLOAT_EQ (splitFrequencyHz (0.0f), 25.0f);
    EXPECT_NEAR (splitFrequencyHz (0.5f), 672.7f, 0.1f);
    EXPECT_NEAR (splitFrequencyHz (1.0f), 18101.9f, 0.5f);
}

TEST (SplitFrequencyText, LowSplit)
{
    // At 0 the low split is off. Above 0.975 the text stays at the frequency of 0.975, which is 25
    // × 724.1^0.975 ≈ 15.4 kHz.
    for (const TextCase& c : { TextCase { 0.0f, "Off" }, TextCase { 0.001f, "25.2Hz" }, TextCase { 0.25f, "130Hz" },
                               TextCase { 0.5f, "673Hz" }, TextCase { 0.75f, "3.49kHz" }, TextCase { 0.975f, "15.4kHz" },
                               TextCase { 1.0f, "15.4kHz" } })
        EXPECT_EQ (splitLowToText (c.value), c.text) << c.value;
}

TEST (SplitFrequencyText, HighSplitStaysAboveTheLowOne)
{
    struct Case
    {
        float low, value;
        const char* text;
    };
    // The arguments are (value, low), and a high value of 1 is off. The high split is lifted above
    // the low one: with low 0.6, the value 0.5 shows 1.53kHz, the frequency near 0.625. Even with
    // low 0, the value 0 shows 29.5Hz rather than 25Hz. With low at 0.975 or above, every tested
    // value shows Off.
    for (const Case& c : { Case { 0.0f, 1.0f, "Off" }, Case { 0.0f, 0.999f, "18.0kHz" }, Case { 0.0f, 0.5f, "673Hz" },
                           Case { 0.0f, 0.0f, "29.5Hz" }, Case { 0.6f, 0.5f, "1.53kHz" }, Case { 0.99f, 0.0f, "Off" },
                           Case { 0.99f, 0.5f, "Off" }, Case { 0.99f, 1.0f, "Off" }, Case { 0.975f, 0.2f, "Off" } })
        EXPECT_EQ (splitHighToText (c.value, c.low), c.text) << c.low << " / " << c.value;
}
} // namespace
} // namespace lullspan::ValueTextsTest
