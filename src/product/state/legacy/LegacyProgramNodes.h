#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>

namespace lullspan
{

/** The metadata texts a converted legacy record is stamped with. */
struct LegacyMetaDataTexts
{
    juce::String version;
    juce::String productName;
    juce::String productVersion;
};

/** Appends to tree the nodes of the current document version for the
    program inside a bank record at record version 1 (224 bytes): the
    metadata node, then "powerOn", "loopLength", "mode", "fadeIn", "fadeOut",
    "smoothLength", "splitLow", "splitHigh", "soloBand" and "mix".

    Stepped values are quantised with the legacy rule (values below 0 select
    the first step). Continuous values are written as stored. A NaN or an
    infinity in any of the ten values is damage: then nothing at all is
    appended and the answer holds one line per such value; otherwise the
    answer is empty. Nothing is appended to an invalid tree. */
juce::StringArray appendLegacyProgramNodes (const uint8_t* bankRecord, const LegacyMetaDataTexts& metaData, juce::ValueTree& tree);

} // namespace lullspan
