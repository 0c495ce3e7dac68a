#include "ui/range/RangeSliderGestures.h"

#include <cmath>

namespace lullspan
{
namespace
{
void write (ValueAdapter* adapter, float v)
{
    if (adapter != nullptr)
        adapter->setNormalised (v, StateUpdateContext {});
}

// The smallest value on the grid a0 + k * 0.000001 (k any integer) whose
// pixel is at least target: the value of the lowest position in the pixel,
// as nudging a0 down and then up in such steps would find it. Found by
// bisection over k, since the pixel grows with the value; a pixel spans
// (1 - md) / L in value, so k never needs to go further than that span.
// Walking the steps one by one costs a whole pixel's worth of them where
// truncation toward zero makes the pixel at a0 its upper end (below 0), and
// never ends on a track without length.
template <typename PixelOf>
float smallestOnGrid (float a0, int target, const RangeSliderGeometry& g, PixelOf&& pixelOf)
{
    constexpr double step = 0.000001;
    const double span = (1.0 - g.minimumDistance) / g.trackLength;
    const auto reach = static_cast<long long> (std::ceil (std::min (span / step, 1.0e9))) + 2;
    const auto at = [&] (long long k) { return static_cast<float> (a0 + static_cast<double> (k) * step); };

    long long below = -reach, above = reach;
    if (pixelOf (at (below)) >= target)
        return at (below);
    if (pixelOf (at (above)) < target)
        return at (above);
    while (above - below > 1)
    {
        const auto middle = below + (above - below) / 2;
        if (pixelOf (at (middle)) >= target)
            above = middle;
        else
            below = middle;
    }
    return at (above);
}
} // namespace

RangeSliderControl::Gesture::Gesture (RangeSliderControl& owner, juce::Point<int> position,
                                      std::vector<ValueAdapter*> adaptersToMove)
    : control (owner), mouseDownPosition (position), adapters (std::move (adaptersToMove))
{
    const auto g = control.getGeometry();
    lowAtStart = control.getClampedLow (g);
    lowPositionAtStart = g.lowPosition (lowAtStart);
    highAtStart = control.getClampedHigh (g, lowAtStart);
    highPositionAtStart = g.highPosition (highAtStart);
}

float RangeSliderControl::Gesture::lowNow (const RangeSliderGeometry& g) const
{
    return control.getClampedLow (g);
}

float RangeSliderControl::Gesture::highNow (const RangeSliderGeometry& g) const
{
    return control.getClampedHigh (g, lowNow (g));
}

juce::Point<int> RangeSliderControl::Gesture::handleWarpPosition (const RangeSliderGeometry& g, int positionAtStart,
                                                                  int positionNow) const
{
    const int indent = control.getAttribute (HANDLE_INDENT);
    const int x = mouseDownPosition.x - positionAtStart + positionNow;
    const int left = g.borderLeft + g.handleSize / 2 + indent;
    const int right = g.width - (g.handleSize / 2 + indent + g.borderRight);
    // The left bound wins when the bounds cross.
    return { std::max (left, std::min (x, right)), mouseDownPosition.y };
}

//==============================================================================
float RangeSliderControl::LowGesture::constrain (float v)
{
    return v < 0.0f ? 0.0f : std::min (v, highAtStart - control.getGeometry().minimumDistance);
}

void RangeSliderControl::LowGesture::apply (float v)
{
    write (control.getLowAdapter(), constrain (v));
}

juce::Point<int> RangeSliderControl::LowGesture::getWarpPosition()
{
    const auto g = control.getGeometry();
    return handleWarpPosition (g, lowPositionAtStart, g.lowPosition (lowNow (g)));
}

//==============================================================================
float RangeSliderControl::HighGesture::constrain (float v)
{
    const float lowest = lowAtStart + control.getGeometry().minimumDistance;
    return v < lowest ? lowest : std::min (v, 1.0f);
}

void RangeSliderControl::HighGesture::apply (float v)
{
    write (control.getHighAdapter(), constrain (v));
}

juce::Point<int> RangeSliderControl::HighGesture::getWarpPosition()
{
    const auto g = control.getGeometry();
    return handleWarpPosition (g, highPositionAtStart, g.highPosition (highNow (g)));
}

//==============================================================================
float RangeSliderControl::CenterGesture::getStartValue()
{
    const float md = control.getGeometry().minimumDistance;
    const float w = highAtStart - lowAtStart;
    // The machinery's 0..1 covers low from md/2 - w to 1 - md/2, beyond both
    // ends, so either end can be reached whatever the width.
    scale = w + 1.0f - md;
    offset = md / 2.0f - w;
    return std::clamp ((lowAtStart - offset) / scale, 0.0f, 1.0f);
}

void RangeSliderControl::CenterGesture::apply (float v)
{
    const auto g = control.getGeometry();
    // A track without length has no pixel grid to move on.
    if (g.trackLength <= 0)
        return;

    const float md = g.minimumDistance;
    const float L = static_cast<float> (g.trackLength);
    const float t = v * scale + offset;
    const int lowOrigin = g.handleSize / 2 + g.borderLeft;
    const int P = lowOrigin + RangeSliderGeometry::truncate (g.pixelsOf (t));

    const auto lowPixel = [&] (float a) { return lowOrigin + RangeSliderGeometry::truncate (g.pixelsOf (a)); };
    const float a = smallestOnGrid (static_cast<float> (P - lowOrigin) * (1.0f - md) / L, P, g, lowPixel);

    const int Q = lowPixel (a) + (highPositionAtStart - lowPositionAtStart);
    const int highOrigin = g.handleSize + g.minimumMiddleSize + g.borderLeft + g.handleSize / 2;
    const auto highPixel = [&] (float b) { return highOrigin + RangeSliderGeometry::truncate (g.pixelsOf (b - md)); };
    const float b = smallestOnGrid (static_cast<float> (Q - highOrigin) * (1.0f - md) / L + md, Q, g, highPixel);

    write (control.getLowAdapter(), a < 0.0f ? 0.0f : std::min (a, 1.0f - md));
    write (control.getHighAdapter(), b < md ? md : std::min (b, 1.0f));
}

juce::Point<int> RangeSliderControl::CenterGesture::getWarpPosition()
{
    const auto g = control.getGeometry();
    // The grab point keeps its fraction of the span between the handles'
    // inner edges; without a span at the press it goes to the middle.
    const int span = highPositionAtStart - (g.handleSize + lowPositionAtStart);
    const float f = span > 0 ? static_cast<float> (mouseDownPosition.x - (lowPositionAtStart + g.handleSize / 2))
                                   / static_cast<float> (span)
                             : 0.5f;
    const float lowC = lowNow (g);
    const int lowPos = g.lowPosition (lowC);
    const int highPos = g.highPosition (control.getClampedHigh (g, lowC));
    const int x = RangeSliderGeometry::truncate (static_cast<float> (highPos - g.handleSize - lowPos) * f) + lowPos
                  + g.handleSize / 2;
    return { x, mouseDownPosition.y };
}
} // namespace lullspan
