#pragma once

#include "ui/attributes/Corners.h"

#include <juce_graphics/juce_graphics.h>

namespace lullspan
{
// The cached rounded rectangle of a filled element: built on the first paint
// after it was cleared and reused until a resize or a style change clears it.
class RoundedOutline
{
public:
    // The corner size for an area: half the smaller side for the
    // half-smaller-side radius, else the radius.
    static float cornerSize (const Corners& corners, float width, float height) noexcept;

    // True when the corners round nothing (radius 0 or no corner flagged),
    // so a plain fill is drawn.
    static bool isSquare (const Corners& corners) noexcept;

    // Fills the area of the given size in g's current colour, with the
    // cached outline when the corners are rounded.
    void fill (juce::Graphics& g, const Corners& corners, int width, int height);

    void clear() noexcept { path.clear(); }
    bool isBuilt() const noexcept { return ! path.isEmpty(); }
    const juce::Path& getPath() const noexcept { return path; }

    // How often the outline was built (for checking the cache).
    int getBuildCount() const noexcept { return buildCount; }

private:
    juce::Path path;
    int buildCount = 0;
};
} // namespace lullspan
