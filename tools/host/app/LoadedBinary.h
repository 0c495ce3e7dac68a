#pragma once

#include <juce_core/juce_core.h>

namespace lullspan::host
{
// Whether a shared library of the given bundle is loaded into this process.
// JUCE's LV2 host looks a plug-in URI up in the default LV2 folders (~/.lv2
// first) before the bundle it was pointed at, and keeps the first copy it
// finds, so an installed older build can take the place of the named one.
// The failure names the copy that was loaded instead, when there is one.
juce::Result checkLoadedFromBundle (const juce::File& bundle);
} // namespace lullspan::host
