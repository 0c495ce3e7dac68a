/*
 * Tests the Placement kinds: applyTo sets a component's bounds, the to… methods convert one kind
 * into another given the missing width or height, open values spread through the arithmetic, and
 * sums clamp to the int range. Fields flattens a result of any kind into its kind name and its
 * values, so one table and one equality check cover every conversion target. Open values print as
 * K in failure messages. Each case applies or converts a fresh placement, so no state is shared
 * between cases.
 */
#include "ui/components/Placement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lullspan::PlacementTest
{
namespace
{
constexpr int K = Placement::open;
constexpr int maxInt = std::numeric_limits<int>::max();

// A placement written out as its kind and fields, so that results of every
// kind compare in one table.
struct Fields
{
    std::string kind;
    std::vector<int> values;

    // Compares the kind as well as the values, so TopLeft (10, 20) and TopRight (10, 20) are not
    // equal.
    bool operator== (const Fields& other) const { return kind == other.kind && values == other.values; }
};

// Prints, for example, TopRight(K, 0) instead of the raw lowest-int value, so failures show open
// fields by name.
std::ostream& operator<< (std::ostream& os, const Fields& f)
{
    os << f.kind << "(";
    for (size_t i = 0; i < f.values.size(); ++i)
        os << (i > 0 ? ", " : "") << (f.values[i] == K ? std::string ("K") : std::to_string (f.values[i]));
    return os << ")";
}

// The overload is chosen by the static return type of each conversion, which also checks that the
// conversion returns the expected kind.
Fields fields (const TopLeft& p) { return { "TopLeft", { p.x, p.y } }; }
Fields fields (const TopRight& p) { return { "TopRight", { p.right, p.y } }; }
Fields fields (const TopLeftWidth& p) { return { "TopLeftWidth", { p.x, p.y, p.width } }; }
Fields fields (const TopRightWidth& p) { return { "TopRightWidth", { p.right, p.y, p.width } }; }
Fields fields (const Bounds& p) { return { "Bounds", { p.x, p.y, p.width, p.height } }; }

//==============================================================================
struct ApplyCase
{
    const char* name;
    std::shared_ptr<Placement> placement;
    juce::AffineTransform transform;
    juce::Rectangle<int> expected;
};

// Shortens the table entries to make<Kind> (args) while keeping the shared_ptr<Placement> element
// type.
template <typename P, typename... Args>
std::shared_ptr<Placement> make (Args... args)
{
    return std::make_shared<P> (args...);
}

// Each case starts from (5, 7, 30, 20). For TopRight (100, K), x = 100 - 30 = 70 and the open y
// keeps 7. TopRightWidth with an open width keeps x at 5 instead of deriving it. For TopCenter
// (50, 0), x = 50 - 30 / 2 = 35. With the centre open, the current centre x of 20 is used, giving
// 20 - 15 = 5.
TEST (PlacementApply, EachKindFillsOpenFieldsFromTheCurrentBounds)
{
    const juce::Rectangle<int> start (5, 7, 30, 20);
    const juce::AffineTransform none;
    const auto twice = juce::AffineTransform::scale (2.0f);

    const std::vector<ApplyCase> cases {
        { "plain placement", std::make_shared<Placement>(), none, start },
        { "TopLeft", make<TopLeft> (40, 50), none, { 40, 50, 30, 20 } },
        { "TopLeft open x", make<TopLeft> (K, 10), none, { 5, 10, 30, 20 } },
        { "TopLeft open y", make<TopLeft> (12, K), none, { 12, 7, 30, 20 } },
        { "TopRight", make<TopRight> (100, K), none, { 70, 7, 30, 20 } },
        { "TopRight open right", make<TopRight> (K, 3), none, { 5, 3, 30, 20 } },
        { "TopLeftWidth", make<TopLeftWidth> (1, 2, 60), none, { 1, 2, 60, 20 } },
        { "TopLeftWidth all open", make<TopLeftWidth> (K, K, K), none, start },
        { "TopRightWidth", make<TopRightWidth> (100, 0, 40), none, { 60, 0, 40, 20 } },
        { "TopRightWidth open width keeps x", make<TopRightWidth> (100, 0, K), none, { 5, 0, 30, 20 } },
        { "TopRightWidth open right keeps x", make<TopRightWidth> (K, 0, 40), none, { 5, 0, 40, 20 } },
        { "TopLeftHeight", make<TopLeftHeight> (1, 2, 9), none, { 1, 2, 30, 9 } },
        { "TopLeftHeight open height", make<TopLeftHeight> (1, 2, K), none, { 1, 2, 30, 20 } },
        { "TopRightHeight open height", make<TopRightHeight> (100, 0, K), none, { 70, 0, 30, 20 } },
        { "TopRightHeight", make<TopRightHeight> (100, 0, 8), none, { 70, 0, 30, 8 } },
        { "TopRightHeight open right", make<TopRightHeight> (K, K, 8), none, { 5, 7, 30, 8 } },
        { "Bounds", make<Bounds> (1, 2, 3, 4), none, { 1, 2, 3, 4 } },
        { "Bounds open size", make<Bounds> (1, 2, K, K), none, { 1, 2, 30, 20 } },
        { "Bounds open position", make<Bounds> (K, K, 3, 4), none, { 5, 7, 3, 4 } },
        { "TopCenter", make<TopCenter> (50, 0), none, { 35, 0, 30, 20 } },
        { "TopCenter open centre keeps the centre", make<TopCenter> (K, 0), none, { 5, 0, 30, 20 } },
        { "TopCenter open y keeps the top", make<TopCenter> (50, K), none, { 35, 7, 30, 20 } },
        // Bounds are set before the transform: (50, 10) maps back to (25, 5).
        { "TopCenter under x2", make<TopCenter> (50, 0), twice, { 10, -5, 30, 20 } },
        { "TopCenter open centre under x2", make<TopCenter> (K, 0), twice, { -5, -5, 30, 20 } },
        // A transform that cannot be inverted is used as it is.
        { "TopCenter singular transform", make<TopCenter> (50, 0), juce::AffineTransform::scale (0.0f), { -15, -10, 30, 20 } },
        { "TopRight saturates", make<TopRight> (K + 10, 0), none, { K + 1, 0, 30, 20 } },
    };

    for (const auto& c : cases)
    {
        juce::Component component;
        component.setBounds (start);
        component.setTransform (c.transform);
        c.placement->applyTo (component);
        EXPECT_EQ (component.getBounds(), c.expected) << c.name;
    }
}

// Checks in the parent's coordinates. The width of 30 is doubled to 60, and the centre lands on
// (50, 0 + 20 / 2).
TEST (PlacementApply, TopCenterPutsTheTransformedCentreOnTheRequestedPoint)
{
    juce::Component parent, child;
    parent.setBounds (0, 0, 400, 300);
    parent.addChildComponent (child);
    child.setBounds (0, 0, 30, 20);
    child.setTransform (juce::AffineTransform::scale (2.0f));

    TopCenter (50, 0).applyTo (child);

    // The point aimed at is (centre, y + untransformed height / 2).
    EXPECT_EQ (child.getBoundsInParent().getCentre(), juce::Point<int> (50, 10));
    EXPECT_EQ (child.getBoundsInParent().getWidth(), 60);
}

//==============================================================================
struct ConversionCase
{
    const char* name;
    Fields actual;
    Fields expected;
};

// Kinds without a width take it as an argument, the Width kinds use their stored width, and
// toBounds also asks for the missing height or width. For TopCenter (50, 20), toTopLeft (31) gives
// 50 - 31 / 2 = 35 and toTopRight gives 65, so the two edges are 30 apart because the half width
// is cut to 15. A width of -31 halves to -15, giving a left edge of 65.
TEST (PlacementConversion, EveryKindToEveryTarget)
{
    const TopLeft tl (10, 20);
    const TopRight tr (100, 20);
    const TopCenter tc (50, 20);
    const TopLeftWidth tlw (10, 20, 30);
    const TopRightWidth trw (100, 20, 30);
    const TopLeftHeight tlh (10, 20, 40);
    const TopRightHeight trh (100, 20, 40);

    const std::vector<ConversionCase> cases {
        { "TopLeft>TopLeft", fields (tl.toTopLeft (31)), { "TopLeft", { 10, 20 } } },
        { "TopLeft>TopRight", fields (tl.toTopRight (31)), { "TopRight", { 41, 20 } } },
        { "TopLeft>TopLeftWidth", fields (tl.toTopLeftWidth (31)), { "TopLeftWidth", { 10, 20, 31 } } },
        { "TopLeft>TopRightWidth", fields (tl.toTopRightWidth (31)), { "TopRightWidth", { 41, 20, 31 } } },
        { "TopLeft>Bounds", fields (tl.toBounds (31, 9)), { "Bounds", { 10, 20, 31, 9 } } },

        { "TopRight>TopLeft", fields (tr.toTopLeft (31)), { "TopLeft", { 69, 20 } } },
        { "TopRight>TopRight", fields (tr.toTopRight (31)), { "TopRight", { 100, 20 } } },
        { "TopRight>TopLeftWidth", fields (tr.toTopLeftWidth (31)), { "TopLeftWidth", { 69, 20, 31 } } },
        { "TopRight>TopRightWidth", fields (tr.toTopRightWidth (31)), { "TopRightWidth", { 100, 20, 31 } } },
        { "TopRight>Bounds", fields (tr.toBounds (31, 9)), { "Bounds", { 69, 20, 31, 9 } } },

        { "TopCenter>TopLeft", fields (tc.toTopLeft (31)), { "TopLeft", { 35, 20 } } },
        { "TopCenter>TopRight", fields (tc.toTopRight (31)), { "TopRight", { 65, 20 } } },
        { "TopCenter>TopLeftWidth", fields (tc.toTopLeftWidth (31)), { "TopLeftWidth", { 35, 20, 31 } } },
        { "TopCenter>TopRightWidth", fields (tc.toTopRightWidth (31)), { "TopRightWidth", { 65, 20, 31 } } },
        { "TopCenter>Bounds", fields (tc.toBounds (31, 9)), { "Bounds", { 35, 20, 31, 9 } } },
        { "TopCenter negative width halves towards zero", fields (tc.toTopLeft (-31)), { "TopLeft", { 65, 20 } } },

        { "TopLeftWidth>TopLeft", fields (tlw.toTopLeft()), { "TopLeft", { 10, 20 } } },
        { "TopLeftWidth>TopRight", fields (tlw.toTopRight()), { "TopRight", { 40, 20 } } },
        { "TopLeftWidth>TopLeftWidth", fields (tlw.toTopLeftWidth()), { "TopLeftWidth", { 10, 20, 30 } } },
        { "TopLeftWidth>TopRightWidth", fields (tlw.toTopRightWidth()), { "TopRightWidth", { 40, 20, 30 } } },
        { "TopLeftWidth>Bounds", fields (tlw.toBounds (9)), { "Bounds", { 10, 20, 30, 9 } } },

        { "TopRightWidth>TopLeft", fields (trw.toTopLeft()), { "TopLeft", { 70, 20 } } },
        { "TopRightWidth>TopRight", fields (trw.toTopRight()), { "TopRight", { 100, 20 } } },
        { "TopRightWidth>TopLeftWidth", fields (trw.toTopLeftWidth()), { "TopLeftWidth", { 70, 20, 30 } } },
        { "TopRightWidth>TopRightWidth", fields (trw.toTopRightWidth()), { "TopRightWidth", { 100, 20, 30 } } },
        { "TopRightWidth>Bounds", fields (trw.toBounds (9)), { "Bounds", { 70, 20, 30, 9 } } },

        { "TopLeftHeight>Bounds", fields (tlh.toBounds (31)), { "Bounds", { 10, 20, 31, 40 } } },
        { "TopRightHeight>Bounds", fields (trh.toBounds (31)), { "Bounds", { 69, 20, 31, 40 } } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.name;

    EXPECT_EQ (tlw.getWidth(), 30);
    EXPECT_EQ (tlh.getHeight(), 40);
}

// Any sum or difference with an open operand is open. Fields outside the arithmetic, such as y or
// height, are copied unchanged even when open: TopRightHeight (100, K, K).toBounds (10) gives x =
// 90 with y and height still K.
TEST (PlacementConversion, OpenOperandsGiveOpenResultsAndOpenFieldsAreCopied)
{
    const std::vector<ConversionCase> cases {
        { "open x plus width", fields (TopLeft (K, 0).toTopRight (50)), { "TopRight", { K, 0 } } },
        { "x plus open width", fields (TopLeft (10, 0).toTopRightWidth (K)), { "TopRightWidth", { K, 0, K } } },
        { "right minus open width", fields (TopRight (100, 0).toTopLeft (K)), { "TopLeft", { K, 0 } } },
        { "open right minus width", fields (TopRight (K, 0).toBounds (5, 6)), { "Bounds", { K, 0, 5, 6 } } },
        { "open stored width", fields (TopRightWidth (100, 0, K).toTopLeft()), { "TopLeft", { K, 0 } } },
        { "open stored width, x side", fields (TopLeftWidth (10, 0, K).toTopRight()), { "TopRight", { K, 0 } } },
        { "open y and height are copied", fields (TopRightHeight (100, K, K).toBounds (10)), { "Bounds", { 90, K, 10, K } } },
        { "open width is copied", fields (TopLeft (10, 1).toBounds (K, K)), { "Bounds", { 10, 1, K, K } } },
        { "TopCenter open centre", fields (TopCenter (K, 0).toTopRight (30)), { "TopRight", { K, 0 } } },
        // An open width opens the edges of a centred placement too (it used
        // to give the centre minus or plus half of the lowest int).
        { "TopCenter open width, left", fields (TopCenter (50, 0).toTopLeft (K)), { "TopLeft", { K, 0 } } },
        { "TopCenter open width, right", fields (TopCenter (50, 0).toTopRight (K)), { "TopRight", { K, 0 } } },
        { "TopCenter open width, bounds", fields (TopCenter (50, 0).toBounds (K, 4)), { "Bounds", { K, 0, K, 4 } } },
        { "TopCenter large centre, open width",
          fields (TopCenter ((1 << 30) + 10, 0).toTopRightWidth (K)),
          { "TopRightWidth", { K, 0, K } } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.name;
}

// Results clamp to the largest int at the top, and to K + 1 at the bottom so that an overflow
// never produces the open marker. maxInt - (-1) stays at maxInt, and maxInt - 100 + 100 equals
// maxInt exactly, with no clamping.
TEST (PlacementConversion, SumsAndDifferencesStopAtTheIntRangeWithoutBecomingOpen)
{
    const std::vector<ConversionCase> cases {
        { "sum past the top", fields (TopLeft (maxInt - 5, 0).toTopRight (100)), { "TopRight", { maxInt, 0 } } },
        { "difference past the bottom", fields (TopRight (K + 50, 0).toTopLeft (100)), { "TopLeft", { K + 1, 0 } } },
        { "difference of a negative width", fields (TopRight (maxInt, 0).toTopLeft (-1)), { "TopLeft", { maxInt, 0 } } },
        { "centre plus half width", fields (TopCenter (maxInt - 1, 0).toTopRight (100)), { "TopRight", { maxInt, 0 } } },
        { "centre minus half width", fields (TopCenter (K + 1, 0).toTopLeft (100)), { "TopLeft", { K + 1, 0 } } },
        { "in range stays exact", fields (TopLeft (maxInt - 100, 0).toTopRight (100)), { "TopRight", { maxInt, 0 } } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.name;

    // The helpers can be called directly: an open operand gives K, and otherwise -5 - 7 = -12.
    EXPECT_EQ (Placement::openSum (K, K), K);
    EXPECT_EQ (Placement::openDifference (-5, K), K);
    EXPECT_EQ (Placement::openDifference (-5, 7), -12);
}
} // namespace
} // namespace lullspan::PlacementTest
