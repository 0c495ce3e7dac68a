#pragma once

#include "ui/layout/ControlLayout.h"

namespace lullspan
{
// Lines the elements of a control up in a row by index, each at least the
// minimum size, with a gap between neighbours, a border around every item
// and a margin around the row; the element named "BACK" covers the whole
// control. Only the vertical part of the justification is used.
class IndexRowControlLayout : public ControlLayout
{
public:
    // Top, left, bottom, right.
    struct Edges
    {
        int top = 0, left = 0, bottom = 0, right = 0;
    };

    IndexRowControlLayout() = default;
    IndexRowControlLayout (int gapToUse, juce::Justification justificationToUse)
        : gap (gapToUse), justification (justificationToUse)
    {
    }

    // None for a control without elements.
    std::optional<juce::Point<int>> getPreferredSize() override;
    void performLayout() override;

    int gap = 0;
    int minimumWidth = 0;
    int minimumHeight = 0;
    Edges itemBorder;
    Edges margin;
    juce::Justification justification { juce::Justification::topLeft };
};
} // namespace lullspan
