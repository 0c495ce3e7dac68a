#pragma once

#include "ui/controls/ClickControl.h"

namespace lullspan
{
// Steps its value to the next (or previous) index on each click, wrapping
// around, and shows ON while the index is not 0: the power and solo buttons.
// Without wrap it disables itself at the end of its range.
class FlipControl : public ClickControl
{
public:
    FlipControl (const ServiceProvider& provider, ValueAdapterCarrier&& carrier);

    void setParentControl (ControlElement* parent) override;
    void valueChanged (ValueAdapter& adapter, StateUpdateContext context) override;
    void clicked (juce::ModifierKeys modifiers) override;

    // Used only with hasLimits.
    int lowerLimit = 0;
    int upperLimit = 0;
    bool hasLimits = false;
    // A click goes to the previous value.
    bool backwards = false;
    bool wrap = true;

private:
    // Without wrap: enabled only while a step stays inside the range.
    void checkRange();
};
} // namespace lullspan
