#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lullspan
{

class ValueTreeTranscoderSettings;

/** A document tree handed to type versions and their converters, together
    with the settings of the transcoding it belongs to. */
struct ValueTreeAccessor
{
    juce::ValueTree tree;
    ValueTreeTranscoderSettings* settings = nullptr;
};

} // namespace lullspan
