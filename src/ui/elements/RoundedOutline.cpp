/*
 * Fills an element's area either with a plain fill or through a rounded-rectangle path that is
 * built lazily on the first rounded fill and then cached.
 */
#include "ui/elements/RoundedOutline.h"

namespace lullspan
{
float RoundedOutline::cornerSize (const Corners& corners, float width, float height) noexcept
{
    return corners.resolveRadius (width, height);
}

bool RoundedOutline::isSquare (const Corners& corners) noexcept
{
    return corners.radius == 0.0f
           || ! (corners.topLeft || corners.topRight || corners.bottomLeft || corners.bottomRight);
}

void RoundedOutline::fill (juce::Graphics& g, const Corners& corners, int width, int height)
{
    if (isSquare (corners))
    {
        g.fillAll();
        return;
    }

    // The path takes the size of the fill that builds it. Later fills of another size reuse it
    // until clear() is called, and buildCount records each rebuild.
    if (path.isEmpty())
    {
        const auto w = static_cast<float> (width);
        const auto h = static_cast<float> (height);
        const auto r = cornerSize (corners, w, h);
        path.addRoundedRectangle (0.0f, 0.0f, w, h, r, r,
                                  corners.topLeft, corners.topRight, corners.bottomLeft, corners.bottomRight);
        ++buildCount;
    }

    // The path is built before this check, so the cache is ready even when nothing is visible.
    if (g.isClipEmpty())
        return;
    g.fillPath (path);
}
} // namespace lullspan
