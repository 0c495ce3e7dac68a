#include "online/WebParameters.h"

namespace lullspan
{
// Each withParameter call adds an entry without removing existing ones, so a name repeated across
// maps appears twice, in map order.
juce::URL appendUrlParameters (juce::URL url, const WebParameters& first,
                               const WebParameters& second, const WebParameters& third)
{
    for (const auto* map : { &first, &second, &third })
        for (const auto& [name, value] : *map)
            url = url.withParameter (name, value);

    return url;
}
} // namespace lullspan
