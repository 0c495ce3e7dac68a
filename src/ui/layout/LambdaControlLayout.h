#pragma once

#include "ui/layout/ControlLayout.h"

#include <functional>

namespace lullspan
{
// A layout whose two decisions are functions supplied by the code that
// builds the control; either may be empty.
class LambdaControlLayout : public ControlLayout
{
public:
    using LayoutFunction = std::function<void (LambdaControlLayout&)>;
    using SizeFunction = std::function<std::optional<juce::Point<int>> (const LambdaControlLayout&)>;

    explicit LambdaControlLayout (LayoutFunction layoutFunction = {}, SizeFunction sizeFunction = {})
        : layout (std::move (layoutFunction)), preferredSize (std::move (sizeFunction))
    {
    }

    // preferredSize when set; else the largest preferred width and height
    // among the elements that are children of the control; none when none
    // has a preferred size.
    std::optional<juce::Point<int>> getPreferredSize() override;

    // layout when set; else every child element covers the whole control.
    void performLayout() override;

    LayoutFunction layout;
    SizeFunction preferredSize;
};
} // namespace lullspan
