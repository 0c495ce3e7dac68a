/*
 * Lines the indexed elements of a control up left to right. getPreferredSize adds up each item's
 * width (at least minimumWidth) with its left and right border, plus the gaps between items and
 * the side margins, and takes the tallest item for the height. performLayout walks the same widths
 * with a cursor, places each element, then gives BACK the whole area.
 */
#include "ui/layout/IndexRowControlLayout.h"

#include "ui/controls/CompositeControl.h"
#include "ui/names/ElementNames.h"

#include <algorithm>

namespace lullspan
{
std::optional<juce::Point<int>> IndexRowControlLayout::getPreferredSize()
{
    if (control == nullptr)
        return std::nullopt;
    const int n = control->getNumIndexedElements();
    if (n == 0)
        return std::nullopt;

    // Gaps lie only between neighbours: n = 3 with gap 4 adds 8.
    int width = margin.left + margin.right + gap * (n - 1);
    int largestHeight = 0;
    for (int i = 0; i < n; ++i)
    {
        int itemWidth = minimumWidth;
        if (const auto size = getChildPreferredSize (i))
        {
            itemWidth = std::max (size->x, minimumWidth);
            // An element without a preferred size adds no height; the minimum below covers it.
            largestHeight = std::max (largestHeight, std::max (size->y, minimumHeight));
        }
        width += itemWidth + itemBorder.left + itemBorder.right;
    }
    // Example: minimumHeight 10, tallest 20, borders 2 + 2, margins 5 + 5 gives 34.
    const int height = std::max (minimumHeight, largestHeight) + itemBorder.top + itemBorder.bottom + margin.top
                       + margin.bottom;
    return juce::Point<int> { width, height };
}

void IndexRowControlLayout::performLayout()
{
    if (control == nullptr)
        return;

    const auto area = getLayoutArea();
    const int available = area.getHeight() - itemBorder.top - itemBorder.bottom;
    const int n = control->getNumIndexedElements();
    // Starting one gap early lets every step add the gap back, so the first x comes out at
    // margin.left + itemBorder.left.
    int cursor = margin.left - gap;
    for (int i = 0; i < n; ++i)
    {
        const auto size = getChildPreferredSizeOr (i, {});
        const int w = std::max (size.x, minimumWidth);
        const int h = std::max (size.y, minimumHeight);
        const int x = cursor + gap + itemBorder.left;
        int y = margin.top + itemBorder.top;
        // Example: available 30 and h 10 moves a centred item down 10.
        if (justification.testFlags (juce::Justification::verticallyCentred))
            y += (available - h) / 2;
        else if (justification.testFlags (juce::Justification::bottom))
            y += available - h;
        setChildBounds (i, { x, y, w, h });
        cursor = x + w + itemBorder.right;
    }
    // BACK is set last and covers margins and borders too.
    setChildBounds (ControlElementNames::BACK, area);
}
} // namespace lullspan
