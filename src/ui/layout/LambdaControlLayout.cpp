/*
 * Hands sizing and layout to the stored functions, falling back to the control's largest child
 * size and its fill-with-children layout when a function is empty.
 */
#include "ui/layout/LambdaControlLayout.h"

#include "ui/controls/CompositeControl.h"

namespace lullspan
{
std::optional<juce::Point<int>> LambdaControlLayout::getPreferredSize()
{
    if (preferredSize)
        return preferredSize (*this);
    return control != nullptr ? control->getLargestChildPreferredSize() : std::nullopt;
}

void LambdaControlLayout::performLayout()
{
    if (layout)
    {
        layout (*this);
        return;
    }
    if (control != nullptr)
        control->fillWithChildElements();
}
} // namespace lullspan
