/*
 * Turns placements into component bounds. Each kind's applyTo writes its set fields through
 * setBounds and keeps the component's current value for every open one. The to* conversions
 * rewrite one anchor as another by adding or subtracting a width. All edge arithmetic goes through
 * openSum and openDifference, which keep open fields open and clamp results into the int range
 * above the open value, so a conversion never turns a real coordinate into open. TopCenter is the
 * only kind that reads the component's transform when it is applied.
 */
#include "ui/components/Placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lullspan
{
namespace
{
// Short name for the open marker, the lowest int, which every field below is compared against.
constexpr int K = Placement::open;

// Every computed coordinate passes through here: INT_MAX + 1, computed in 64 bits, comes back as
// INT_MAX, and a result at or below the lowest int comes back one above it.
int saturate (std::int64_t value) noexcept
{
    // The lowest int means "open", so a real coordinate stops one above it.
    return static_cast<int> (std::clamp<std::int64_t> (value, std::int64_t (K) + 1, std::numeric_limits<int>::max()));
}

// Truncates towards zero; values far outside the int range (a transform
// that shrinks to almost nothing) stop at a bound instead of overflowing.
std::int64_t truncated (float value) noexcept
{
    // 4e9 lies beyond the int range in both directions, so the cast to 64 bits stays defined and
    // saturate then clamps the result to int.
    constexpr double limit = 4.0e9;
    // NaN compares false inside clamp, so it is mapped to zero before it can reach the cast.
    if (std::isnan (value))
        return 0;
    return static_cast<std::int64_t> (std::clamp<double> (value, -limit, limit));
}

// Used by every applyTo: an open field keeps the component's current value, and any other value is
// used as it is.
int orCurrent (int value, int current) noexcept
{
    return value == K ? current : value;
}
} // namespace

// For example, openSum (100, 50) is 150, openSum (open, 50) stays open, and openSum (INT_MAX, 10)
// stops at INT_MAX.
int Placement::openSum (int a, int b) noexcept
{
    if (a == K || b == K)
        return K;
    return saturate (std::int64_t (a) + b);
}

// For example, openDifference (300, 50) is 250; a right edge minus a width gives the left edge
// that the right-anchored kinds use.
int Placement::openDifference (int a, int b) noexcept
{
    if (a == K || b == K)
        return K;
    return saturate (std::int64_t (a) - b);
}

// The plain placement keeps both position and size unchanged.
void Placement::applyTo (juce::Component&) const {}

//==============================================================================
void TopLeft::applyTo (juce::Component& c) const
{
    // Size is never touched; only an open x or y falls back to the current value.
    c.setBounds (orCurrent (x, c.getX()), orCurrent (y, c.getY()), c.getWidth(), c.getHeight());
}

TopLeft TopLeft::toTopLeft (int) const { return { x, y }; }
// The right edge is x plus the width: x 10 and width 40 give right 50.
TopRight TopLeft::toTopRight (int w) const { return { openSum (x, w), y }; }
TopLeftWidth TopLeft::toTopLeftWidth (int w) const { return { x, y, w }; }
TopRightWidth TopLeft::toTopRightWidth (int w) const { return { openSum (x, w), y, w }; }
Bounds TopLeft::toBounds (int w, int h) const { return { x, y, w, h }; }

//==============================================================================
void TopRight::applyTo (juce::Component& c) const
{
    // The width is the component's own, so right 300 and width 50 put the component at x 250; an
    // open right leaves x alone.
    const int cw = c.getWidth();
    c.setBounds (right == K ? c.getX() : openDifference (right, cw), orCurrent (y, c.getY()), cw, c.getHeight());
}

// Converting back subtracts the given width: right 50 and width 40 give left 10.
TopLeft TopRight::toTopLeft (int w) const { return { openDifference (right, w), y }; }
TopRight TopRight::toTopRight (int) const { return { right, y }; }
TopLeftWidth TopRight::toTopLeftWidth (int w) const { return { openDifference (right, w), y, w }; }
TopRightWidth TopRight::toTopRightWidth (int w) const { return { right, y, w }; }
Bounds TopRight::toBounds (int w, int h) const { return { openDifference (right, w), y, w, h }; }

//==============================================================================
// An open centre or an open width gives an open edge, like the other kinds.
int TopCenter::leftFor (int w) const noexcept
{
    // The left edge lies half the width, rounded towards zero, left of the centre: centre 100 and
    // width 40 give 80.
    return (centre == K || w == K) ? K : saturate (std::int64_t (centre) - w / 2);
}

int TopCenter::rightFor (int w) const noexcept
{
    // Centre 100 and width 40 give a right edge of 120.
    return (centre == K || w == K) ? K : saturate (std::int64_t (centre) + w / 2);
}

void TopCenter::applyTo (juce::Component& c) const
{
    const auto cw = c.getWidth();
    const auto ch = c.getHeight();

    // An open centre keeps the component's present horizontal centre: x 80 and width 40 give 100.
    const auto px = centre == K ? std::int64_t (c.getX()) + cw / 2 : std::int64_t (centre);
    // The vertical target is the middle below the requested top: top 10 and height 20 give 20, so
    // with no transform the top comes back as 10.
    const auto py = std::int64_t (orCurrent (y, c.getY())) + ch / 2;

    // Bounds are expressed before the transform: aim for the point that the
    // transform carries onto the requested centre.
    // (JUCE hands back a transform that cannot be inverted unchanged.)
    const auto inverse = c.getTransform().inverted();

    auto mx = static_cast<float> (px);
    auto my = static_cast<float> (py);
    // Maps the target centre, in place, into the component's untransformed coordinates.
    inverse.transformPoint (mx, my);

    // The untransformed centre minus half the size gives the top-left: with an identity transform,
    // centre 100 and width 40 give x 80.
    c.setBounds (saturate (truncated (mx) - cw / 2),
                 saturate (truncated (my) - ch / 2),
                 cw,
                 ch);
}

TopLeft TopCenter::toTopLeft (int w) const { return { leftFor (w), y }; }
TopRight TopCenter::toTopRight (int w) const { return { rightFor (w), y }; }
TopLeftWidth TopCenter::toTopLeftWidth (int w) const { return { leftFor (w), y, w }; }
TopRightWidth TopCenter::toTopRightWidth (int w) const { return { rightFor (w), y, w }; }
// The centre is resolved to a left edge using the given width; the height passes through
// unchanged.
Bounds TopCenter::toBounds (int w, int h) const { return { leftFor (w), y, w, h }; }

//==============================================================================
void TopLeftWidth::applyTo (juce::Component& c) const
{
    // An open x, y or width each keeps the component's value; the height is never changed.
    c.setBounds (orCurrent (x, c.getX()), orCurrent (y, c.getY()), orCurrent (width, c.getWidth()), c.getHeight());
}

TopLeft TopLeftWidth::toTopLeft() const { return { x, y }; }
TopRight TopLeftWidth::toTopRight() const { return { openSum (x, width), y }; }
TopLeftWidth TopLeftWidth::toTopLeftWidth() const { return { x, y, width }; }
TopRightWidth TopLeftWidth::toTopRightWidth() const { return { openSum (x, width), y, width }; }
Bounds TopLeftWidth::toBounds (int h) const { return { x, y, width, h }; }

//==============================================================================
void TopRightWidth::applyTo (juce::Component& c) const
{
    // Without a width the right edge cannot be used: x stays.
    const int left = (right == K || width == K) ? c.getX() : openDifference (right, width);
    c.setBounds (left, orCurrent (y, c.getY()), orCurrent (width, c.getWidth()), c.getHeight());
}

// The stored width is both subtracted and carried along: right 50 and width 40 give left 10.
TopLeft TopRightWidth::toTopLeft() const { return { openDifference (right, width), y }; }
TopRight TopRightWidth::toTopRight() const { return { right, y }; }
TopLeftWidth TopRightWidth::toTopLeftWidth() const { return { openDifference (right, width), y, width }; }
TopRightWidth TopRightWidth::toTopRightWidth() const { return { right, y, width }; }
Bounds TopRightWidth::toBounds (int h) const { return { openDifference (right, width), y, width, h }; }

//==============================================================================
void TopLeftHeight::applyTo (juce::Component& c) const
{
    // The width is untouched; an open x, y or height keeps the current value.
    c.setBounds (orCurrent (x, c.getX()), orCurrent (y, c.getY()), c.getWidth(), orCurrent (height, c.getHeight()));
}

Bounds TopLeftHeight::toBounds (int w) const { return { x, y, w, height }; }

//==============================================================================
void TopRightHeight::applyTo (juce::Component& c) const
{
    const int cw = c.getWidth();
    // As in TopRight, the left edge comes from the component's current width; the height comes
    // from the placement unless it is open.
    c.setBounds (right == K ? c.getX() : openDifference (right, cw),
                 orCurrent (y, c.getY()),
                 cw,
                 orCurrent (height, c.getHeight()));
}

// The width passed in here, not the component's, turns the right edge into a left one.
Bounds TopRightHeight::toBounds (int w) const { return { openDifference (right, w), y, w, height }; }

//==============================================================================
void Bounds::applyTo (juce::Component& c) const
{
    // The four fields are independent: each open one keeps the matching current value.
    c.setBounds (orCurrent (x, c.getX()),
                 orCurrent (y, c.getY()),
                 orCurrent (width, c.getWidth()),
                 orCurrent (height, c.getHeight()));
}
} // namespace lullspan
