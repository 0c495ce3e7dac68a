#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// The build's source revision: 40 lower-case hexadecimal digits followed by
// "---". Builds that do not pass LULLSPAN_BUILD_REVISION report zeros.
juce::String getBuildHash();

// When this code was compiled, as "Apr 22 2026, 14:07:09".
juce::String getBuildTimestamp();
} // namespace lullspan
