/*
 * Maps each load requester to its display name.
 */
#include "core/state/metadata/LoadingRequester.h"

#include <array>

namespace lullspan
{

const juce::String& getLoadingRequesterName (LoadingRequester requester)
{
    static const std::array<juce::String, 4> names { "Default", "Daw", "PresetManager", "Unknown" };
    const auto index = (int) requester;
    // A value outside 0 to 3, such as one cast from 7 or -1, gets index 3, "Unknown".
    return names[(size_t) (index >= 0 && index < (int) names.size() ? index : 3)];
}

} // namespace lullspan
