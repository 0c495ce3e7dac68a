#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace lullspan
{
// Name/value parameters of a web request or web link, ordered by name in
// character-code order.
using WebParameters = std::map<juce::String, juce::String>;

// The URL with every entry of the three maps appended to its parameter list,
// first map first, each in name order. Parameters already present stay, even
// under the same name.
juce::URL appendUrlParameters (juce::URL url, const WebParameters& first,
                               const WebParameters& second = {}, const WebParameters& third = {});
} // namespace lullspan
