#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// The operating system as the update service and the web links name it:
// "Linux " followed by the kernel release.
juce::String getOperatingSystemText();

// The platform the build runs on: "Linux " followed by the machine type
// (for example "Linux x86_64").
juce::String getArchitectureText();

// The name of a plug-in format by its wrapper-type index: 0 "Undefined",
// 1 "VST", 2 "VST3", 3 "AU", 4 "AUv3", 5 "AAX", 6 "Standalone", 7 "Unity",
// 8 "LV2"; empty for any other index.
juce::String getWrapperTypeName (int wrapperTypeIndex);
} // namespace lullspan
