#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// The compact product name carried by web requests, web links, saved
// documents and the system-information report: the name without trailing
// digits and blanks and without inner blanks, followed by the major version
// unless that is "1".
juce::String makeProductIdentifier (const juce::String& name, const juce::String& version);

// The identifier of this product ("Lullspan").
juce::String getProductIdentifier();
} // namespace lullspan
