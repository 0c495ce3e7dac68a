#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace lullspan
{

/** Who asked for a state load. */
enum class LoadingRequester : int32_t
{
    Default = 0,
    Daw = 1,
    PresetManager = 2,
    Unknown = 3
};

/** "Default", "Daw", "PresetManager" or "Unknown"; "Unknown" for values
    outside the enumeration. */
const juce::String& getLoadingRequesterName (LoadingRequester requester);

} // namespace lullspan
