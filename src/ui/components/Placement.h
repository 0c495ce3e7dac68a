#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

namespace lullspan
{
class TopLeft;
class TopRight;
class TopLeftWidth;
class TopRightWidth;
class Bounds;

// Where a component goes inside its parent: which edge its x anchors (left,
// right or centre), its top, and optionally its width and height. Any field
// may be left open (Placement::open): the component keeps its current value.
//
// The plain Placement leaves the component's bounds as they are.
class Placement
{
public:
    static constexpr int open = std::numeric_limits<int>::min();

    virtual ~Placement() = default;

    virtual void applyTo (juce::Component& component) const;

    // Open arithmetic: the result is open when an operand is. Computed in 64
    // bits and saturated to the int range; a result never becomes open by
    // coming out at the lowest int.
    static int openSum (int a, int b) noexcept;
    static int openDifference (int a, int b) noexcept;
};

// A placement with an x anchor and a y; the size comes from elsewhere.
class Position : public Placement
{
public:
    virtual TopLeft toTopLeft (int width) const = 0;
    virtual TopRight toTopRight (int width) const = 0;
    virtual TopLeftWidth toTopLeftWidth (int width) const = 0;
    virtual TopRightWidth toTopRightWidth (int width) const = 0;
    virtual Bounds toBounds (int width, int height) const = 0;
};

// A placement with an x anchor, a y and a width.
class PositionWidth : public Placement
{
public:
    virtual int getWidth() const = 0;
    virtual TopLeft toTopLeft() const = 0;
    virtual TopRight toTopRight() const = 0;
    virtual TopLeftWidth toTopLeftWidth() const = 0;
    virtual TopRightWidth toTopRightWidth() const = 0;
    virtual Bounds toBounds (int height) const = 0;
};

// A placement with an x anchor, a y and a height.
class PositionHeight : public Placement
{
public:
    virtual int getHeight() const = 0;
    virtual Bounds toBounds (int width) const = 0;
};

class TopLeft : public Position
{
public:
    TopLeft (int xToUse, int yToUse) noexcept : x (xToUse), y (yToUse) {}

    void applyTo (juce::Component& component) const override;
    TopLeft toTopLeft (int width) const override;
    TopRight toTopRight (int width) const override;
    TopLeftWidth toTopLeftWidth (int width) const override;
    TopRightWidth toTopRightWidth (int width) const override;
    Bounds toBounds (int width, int height) const override;

    int x, y;
};

class TopRight : public Position
{
public:
    TopRight (int rightToUse, int yToUse) noexcept : right (rightToUse), y (yToUse) {}

    void applyTo (juce::Component& component) const override;
    TopLeft toTopLeft (int width) const override;
    TopRight toTopRight (int width) const override;
    TopLeftWidth toTopLeftWidth (int width) const override;
    TopRightWidth toTopRightWidth (int width) const override;
    Bounds toBounds (int width, int height) const override;

    int right, y;
};

// Centred horizontally on `centre`. Applying it centres the component as it
// appears after its transform.
class TopCenter : public Position
{
public:
    TopCenter (int centreToUse, int yToUse) noexcept : centre (centreToUse), y (yToUse) {}

    void applyTo (juce::Component& component) const override;
    TopLeft toTopLeft (int width) const override;
    TopRight toTopRight (int width) const override;
    TopLeftWidth toTopLeftWidth (int width) const override;
    TopRightWidth toTopRightWidth (int width) const override;
    Bounds toBounds (int width, int height) const override;

    int centre, y;

private:
    int leftFor (int width) const noexcept;
    int rightFor (int width) const noexcept;
};

class TopLeftWidth : public PositionWidth
{
public:
    TopLeftWidth (int xToUse, int yToUse, int widthToUse) noexcept : x (xToUse), y (yToUse), width (widthToUse) {}

    void applyTo (juce::Component& component) const override;
    int getWidth() const override { return width; }
    TopLeft toTopLeft() const override;
    TopRight toTopRight() const override;
    TopLeftWidth toTopLeftWidth() const override;
    TopRightWidth toTopRightWidth() const override;
    Bounds toBounds (int height) const override;

    int x, y, width;
};

class TopRightWidth : public PositionWidth
{
public:
    TopRightWidth (int rightToUse, int yToUse, int widthToUse) noexcept
        : right (rightToUse), y (yToUse), width (widthToUse)
    {
    }

    void applyTo (juce::Component& component) const override;
    int getWidth() const override { return width; }
    TopLeft toTopLeft() const override;
    TopRight toTopRight() const override;
    TopLeftWidth toTopLeftWidth() const override;
    TopRightWidth toTopRightWidth() const override;
    Bounds toBounds (int height) const override;

    int right, y, width;
};

class TopLeftHeight : public PositionHeight
{
public:
    TopLeftHeight (int xToUse, int yToUse, int heightToUse) noexcept : x (xToUse), y (yToUse), height (heightToUse) {}

    void applyTo (juce::Component& component) const override;
    int getHeight() const override { return height; }
    Bounds toBounds (int width) const override;

    int x, y, height;
};

class TopRightHeight : public PositionHeight
{
public:
    TopRightHeight (int rightToUse, int yToUse, int heightToUse) noexcept
        : right (rightToUse), y (yToUse), height (heightToUse)
    {
    }

    void applyTo (juce::Component& component) const override;
    int getHeight() const override { return height; }
    Bounds toBounds (int width) const override;

    int right, y, height;
};

class Bounds : public Placement
{
public:
    Bounds (int xToUse, int yToUse, int widthToUse, int heightToUse) noexcept
        : x (xToUse), y (yToUse), width (widthToUse), height (heightToUse)
    {
    }

    void applyTo (juce::Component& component) const override;

    int x, y, width, height;
};
} // namespace lullspan
