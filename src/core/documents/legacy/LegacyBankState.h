#pragma once

#include "core/state/metadata/PluginStateMetaData.h"

#include <juce_core/juce_core.h>

namespace lullspan
{

/** A legacy chunk on its way to becoming a document: the metadata the
    loader prepared and the chunk converted into one bank record at the
    current record version. */
struct LegacyBankState
{
    PluginStateMetaData metaData;

    /** One bank record; its size is the converter's bank size. */
    juce::MemoryBlock bank;

    /** What the record conversion answered. */
    bool converted = false;
};

} // namespace lullspan
