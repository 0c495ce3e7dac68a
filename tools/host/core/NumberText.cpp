/*
 * Parses command-line numbers strictly, with parseInteger built on top of parseNumber.
 */
#include "host/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace lullspan::host
{
bool parseNumber (const juce::String& text, double& result)
{
    const auto trimmed = text.trim().toStdString();
    if (trimmed.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const auto value = std::strtod (trimmed.c_str(), &end);
    // Rejects trailing text such as "12abc", out-of-range values that make strtod set errno, and
    // inf or nan, which strtod would otherwise read.
    if (errno != 0 || end != trimmed.c_str() + trimmed.size() || ! std::isfinite (value))
        return false;
    result = value;
    return true;
}

bool parseInteger (const juce::String& text, int& result)
{
    double value = 0.0;
    // Whole-valued forms pass, so "3.0" and "1e3" give 3 and 1000, while "2.5" fails.
    if (! parseNumber (text, value) || value != std::floor (value)
        || std::abs (value) > std::numeric_limits<int>::max())
        return false;
    result = (int) value;
    return true;
}
} // namespace lullspan::host
