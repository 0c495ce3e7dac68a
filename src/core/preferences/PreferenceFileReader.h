#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// Reads the keys and values of a preferences file from its raw bytes. Texts
// are decoded here, not by juce::InputStream::readString, which ends a text
// at its first malformed UTF-8 sequence: each byte of such a sequence becomes
// U+FFFD and everything after it is kept. A file in JUCE's XML layout (never
// written by the store itself) is read by juce::PropertiesFile.
juce::StringPairArray readPreferenceFile (const juce::File& file);
} // namespace lullspan
