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

    Stepped values are quantised with the legacy rule (values below 0 or
    not a number select the first step). Continuous values are written as
    stored, except that a value that is not finite is left out, so the
    member keeps its default and the decoder reports the missing field.
    Nothing is appended to an invalid tree. */
void appendLegacyProgramNodes (const uint8_t* bankRecord, const LegacyMetaDataTexts& metaData, juce::ValueTree& tree);

} // namespace lullspan
