/*
 * Reports the compiled-in source revision and the compile time in the fixed forms the online code
 * sends.
 */
#include "online/BuildInfo.h"

namespace lullspan
{
juce::String getBuildHash()
{
   #ifdef LULLSPAN_BUILD_REVISION
    const juce::String revision (LULLSPAN_BUILD_REVISION);
   #else
    const juce::String revision;
   #endif

    // Any non-hex characters are dropped first. Only an exact 40-digit result is used; any other
    // length falls back to zeros.
    const auto digits = revision.toLowerCase().retainCharacters ("0123456789abcdef");
    if (digits.length() == 40)
        return digits + "---";

    return juce::String::repeatedString ("0", 40) + "---";
}

juce::String getBuildTimestamp()
{
    return juce::String (__DATE__) + ", " + __TIME__;
}
} // namespace lullspan
