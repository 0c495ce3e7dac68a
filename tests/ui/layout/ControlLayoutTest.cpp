/*
 * Checks two control layouts through a CompositeControl, which is built around a layout object and
 * answers getPreferredSize and setBounds through it. IndexRowControlLayout lines up numbered
 * elements in a row with a gap, per-item borders, row margins, minimum sizes and vertical
 * justification, and in every case here the BACK element covers the whole control.
 * LambdaControlLayout either takes the per-axis maximum of its children's sizes and stretches all
 * of them, or defers to a layout function and a size function that reach children by key.
 */
#include "ui/components/Placement.h"
#include "ui/controls/CompositeControl.h"
#include "ui/layout/IndexRowControlLayout.h"
#include "ui/layout/LambdaControlLayout.h"
#include "ui/names/ElementNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lullspan::ControlLayoutTest
{
namespace
{
// An element with a fixed preferred size, or none.
class SizedElement : public ControlElement
{
public:
    SizedElement (const ServiceProvider& p, std::optional<juce::Point<int>> size) : ControlElement (p), preferred (size) {}
    std::optional<juce::Point<int>> getPreferredSize() override { return preferred; }
    std::optional<juce::Point<int>> preferred;
};

using Size = std::optional<juce::Point<int>>;

// One table row: the item sizes in index order, the layout settings, the height the control is
// given, and the preferred size and item bounds expected back.
struct RowCase
{
    const char* name;
    std::vector<Size> sizes;
    int gap, minimumWidth, minimumHeight;
    // The rows show Edges in top, left, bottom, right order: border { 1, 2, 3, 4 } adds 2 and 4
    // across and 1 and 3 down.
    IndexRowControlLayout::Edges border, margin;
    int justification;
    int areaHeight;
    Size expectedSize;
    std::vector<juce::Rectangle<int>> expectedBounds;
};

TEST (IndexRowControlLayout, SizesAndPlacesTheRow)
{
    const juce::Point<int> p40x20 { 40, 20 };
    // Three 40 x 20 items with gap 1 give 40 + 1 + 40 + 1 + 40 = 122 wide, and centred in 30 they
    // sit at y = (30 - 20) / 2 = 5. In the fourth row the sizeless item takes the 10 x 5 minimum
    // at x 41, so the next starts at 41 + 10 + 1 = 52. In the last row each boxed item is 1 + 20 +
    // 3 = 24 tall; centring that in the full 40 gives 8, so y = margin 5 + 8 + border 1 = 14, and
    // x starts at margin 6 + border 2 = 8.
    const RowCase cases[] = {
        { "three items, centred", { p40x20, p40x20, p40x20 }, 1, 0, 0, {}, {}, 36, 30, juce::Point<int> { 122, 20 },
          { { 0, 5, 40, 20 }, { 41, 5, 40, 20 }, { 82, 5, 40, 20 } } },
        { "top aligned", { p40x20, p40x20 }, 1, 0, 0, {}, {}, 0, 30, juce::Point<int> { 81, 20 },
          { { 0, 0, 40, 20 }, { 41, 0, 40, 20 } } },
        { "bottom aligned", { p40x20 }, 0, 0, 0, {}, {}, juce::Justification::bottom, 30, juce::Point<int> { 40, 20 },
          { { 0, 10, 40, 20 } } },
        { "no preferred size: the minimum at its place", { p40x20, std::nullopt, p40x20 }, 1, 10, 5, {}, {}, 0, 30,
          juce::Point<int> { 92, 20 }, { { 0, 0, 40, 20 }, { 41, 0, 10, 5 }, { 52, 0, 40, 20 } } },
        // Borders around each item, margins around the row; the margins move
        // the items but leave the centring's available height alone.
        { "borders and margins", { p40x20, p40x20 }, 2, 0, 0, { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, 36, 40,
          juce::Point<int> { 6 + 8 + 2 * (40 + 2 + 4) + 2, 20 + 1 + 3 + 5 + 7 },
          { { 8, 5 + 1 + 8, 40, 20 }, { 8 + 40 + 4 + 2 + 2, 5 + 1 + 8, 40, 20 } } },
    };

    ServiceProvider provider;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto* layout = new IndexRowControlLayout (c.gap, juce::Justification (c.justification));
        layout->minimumWidth = c.minimumWidth;
        layout->minimumHeight = c.minimumHeight;
        layout->itemBorder = c.border;
        layout->margin = c.margin;
        CompositeControl control (provider, {}, layout);
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
            control.addElement (static_cast<int> (i), new SizedElement (provider, c.sizes[i]));
        // BACK has no preferred size, so it cannot change the expected row size, yet the last
        // check still finds it stretched over the control.
        auto* back = new SizedElement (provider, std::nullopt);
        control.addElement (ControlElementNames::BACK, back);

        EXPECT_EQ (control.getPreferredSize(), c.expectedSize);
        // Even with centred justification the items start at x 0 of the 300 width, so only the
        // vertical part of the justification moves them.
        control.setBounds (0, 0, 300, c.areaHeight);
        for (std::size_t i = 0; i < c.expectedBounds.size(); ++i)
            EXPECT_EQ (control.findElement (static_cast<int> (i))->getBounds(), c.expectedBounds[i]) << i;
        EXPECT_EQ (back->getBounds(), juce::Rectangle<int> (0, 0, 300, c.areaHeight));
    }
}

TEST (IndexRowControlLayout, EmptyControlHasNoSizeAndOnlyTheBackIsPlaced)
{
    ServiceProvider provider;
    CompositeControl control (provider, {}, new IndexRowControlLayout (1, juce::Justification::centred));
    EXPECT_EQ (control.getPreferredSize(), std::nullopt);
    auto* back = new SizedElement (provider, juce::Point<int> { 5, 5 });
    control.addElement (ControlElementNames::BACK, back);
    // BACK's own 5 x 5 does not count, so a row with only BACK still has no preferred size, while
    // BACK is placed over the full 70 x 30.
    EXPECT_EQ (control.getPreferredSize(), std::nullopt);
    control.setBounds (0, 0, 70, 30);
    EXPECT_EQ (back->getBounds(), juce::Rectangle<int> (0, 0, 70, 30));
}

TEST (LambdaControlLayout, WithoutFunctionsTheLargestChildDecidesAndChildrenFillTheControl)
{
    ServiceProvider provider;
    CompositeControl control (provider, {}, new LambdaControlLayout());
    EXPECT_EQ (control.getPreferredSize(), std::nullopt);
    control.addElement (0, new SizedElement (provider, std::nullopt));
    EXPECT_EQ (control.getPreferredSize(), std::nullopt);
    control.addElement (1, new SizedElement (provider, juce::Point<int> { 30, 10 }));
    auto* tall = new SizedElement (provider, juce::Point<int> { 20, 40 });
    control.addElement (2, tall);
    // Width 30 comes from element 1 and height 40 from element 2; element 0, with no size, is
    // skipped.
    EXPECT_EQ (control.getPreferredSize(), (Size { { 30, 40 } }));

    // Only elements that are still children count.
    control.removeChildComponent (tall);
    EXPECT_EQ (control.getPreferredSize(), (Size { { 30, 10 } }));
    control.setBounds (0, 0, 50, 60);
    // Every child still attached gets the whole control area, while the removed one keeps its
    // empty bounds.
    EXPECT_EQ (control.findElement (1)->getBounds(), juce::Rectangle<int> (0, 0, 50, 60));
    EXPECT_EQ (tall->getBounds(), juce::Rectangle<int>());
    delete tall;
}

TEST (LambdaControlLayout, FunctionsReachTheChildrenThroughTheLayout)
{
    ServiceProvider provider;
    // Counts runs of the layout function, to show one run per setBounds and one from addTo.
    int layoutCalls = 0;
    auto* layout = new LambdaControlLayout (
        [&] (LambdaControlLayout& l)
        {
            ++layoutCalls;
            auto area = l.getLayoutArea();
            // Element 0 has no preferred size, so the fallback width 7 is cut from the left and
            // the caption gets the remaining 40 - 7 = 33.
            l.setChildBounds (0, area.removeFromLeft (l.getChildPreferredSizeOr (0, { 7, 0 }).x));
            l.setChildBounds (ControlElementNames::CAPTION, area);
            // Keys with no element are ignored, which leaves the lookups below empty.
            l.setChildBounds (5, area); // no such element
            l.setChildBounds ("NEVER_ADDED", area);
        },
        [] (const LambdaControlLayout& l) { return Size { { 100, l.getChildPreferredSizeOr (0, { 0, 9 }).y } }; });
    EXPECT_EQ (layout->getLayoutArea(), juce::Rectangle<int>());

    CompositeControl control (provider, {}, layout);
    control.addElement (0, new SizedElement (provider, std::nullopt));
    control.addElement (ControlElementNames::CAPTION, new SizedElement (provider, std::nullopt));
    EXPECT_EQ (control.getPreferredSize(), (Size { { 100, 9 } }));

    control.setBounds (0, 0, 40, 10);
    EXPECT_EQ (layoutCalls, 1);
    EXPECT_EQ (control.findElement (0)->getBounds(), juce::Rectangle<int> (0, 0, 7, 10));
    EXPECT_EQ (layout->getChildBounds (ControlElementNames::CAPTION), (std::optional<juce::Rectangle<int>> { { 7, 0, 33, 10 } }));
    EXPECT_EQ (layout->getChildBounds (5), std::nullopt);
    EXPECT_EQ (layout->getChildPreferredSize ("NEVER_ADDED"), std::nullopt);

    // Placing the control at its preferred size lays it out even when that
    // is its current size (JUCE sends no resize then).
    control.setBounds (0, 0, 100, 9);
    // Reset after resizing to 100 x 9, so the count below comes from addTo alone, which keeps that
    // size and moves the control to 5, 6.
    layoutCalls = 0;
    juce::Component parent;
    control.addTo (parent, TopLeft (5, 6));
    EXPECT_EQ (layoutCalls, 1);
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (5, 6, 100, 9));
    parent.removeChildComponent (&control);
}
} // namespace
} // namespace lullspan::ControlLayoutTest
