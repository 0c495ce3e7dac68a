#include "product/state/ValueFormatting.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace lullspan
{
namespace
{
    // Shown for values that have no number to show (infinity, NaN).
    const char* const noNumberText = "-";
} // namespace

juce::String formatSignificant (float value, int digits)
{
    if (! std::isfinite (value))
        return noNumberText;

    // Fewer than three digits would cut into the "0." prefix; very many would
    // only make the text long.
    digits = std::clamp (digits, 3, 15);

    if (value == 0.0f)
        return "0.0" + juce::String::repeatedString ("0", digits - 2);

    const int exponent = static_cast<int> (std::ceil (std::log10 (std::abs (value))));
    const int decimals = digits - exponent;
    const double scale = std::pow (10.0, decimals);
    const double rounded = std::round (static_cast<double> (value) * scale) / scale;

    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    stream << std::fixed << std::setprecision (std::max (decimals, 0)) << rounded;
    std::string text = stream.str();

    const std::size_t kept = static_cast<std::size_t> (digits + (value < 0.0f ? 2 : 1));
    if (text.size() > kept)
        text.resize (kept);
    while (! text.empty() && text.back() == '.')
        text.pop_back();
    return juce::String (text);
}

juce::String formatValueShort (float value)
{
    if (! std::isfinite (value))
        return noNumberText;
    if (value >= 1000.0f)
        return formatSignificant (value / 1000.0f, 3) + "k";
    if (value >= 1.0f)
        return formatSignificant (value, 3);
    return formatSignificant (value, 4);
}

juce::String formatPercent (float value)
{
    float percent = value * 100.0f;
    if (std::isnan (percent))
        return noNumberText;
    // Keeps the conversion to int defined for any input.
    percent = std::clamp (percent, -1.0e9f, 1.0e9f);
    return juce::String (static_cast<int> (percent)) + "%";
}
} // namespace lullspan
