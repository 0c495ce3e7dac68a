/*
 * Steps a bound value forward or backward on each click and, without wrap, disables itself when
 * another step would leave the range. The range check reruns after the parent or the value
 * changes, since either can change the adapter or its index.
 */
#include "ui/controls/FlipControl.h"

namespace lullspan
{
FlipControl::FlipControl (const ServiceProvider& p, ValueAdapterCarrier&& carrier) : ClickControl (p, std::move (carrier))
{
    onFollowsValue = true;
    updateControlState();
}

void FlipControl::setParentControl (ControlElement* parent)
{
    // The guard skips the range check if the base call deleted this control.
    const juce::Component::SafePointer<FlipControl> self (this);
    ClickControl::setParentControl (parent);
    if (self != nullptr)
        checkRange();
}

void FlipControl::valueChanged (ValueAdapter& a, StateUpdateContext context)
{
    const juce::Component::SafePointer<FlipControl> self (this);
    ClickControl::valueChanged (a, context);
    if (self != nullptr)
        checkRange();
}

void FlipControl::clicked (juce::ModifierKeys)
{
    if (auto* a = getValueAdapter())
        a->setIndex (backwards ? a->getPreviousIndex() : a->getNextIndex(), StateUpdateContext {});
}

void FlipControl::checkRange()
{
    auto* a = getValueAdapter();
    if (wrap || a == nullptr)
        return;
    const int index = a->getIndex();
    if (backwards)
        setEnabled ((hasLimits ? lowerLimit : 0) < index);
    else
        setEnabled (index < (hasLimits ? upperLimit : a->getNumValues()) - 1);
}
} // namespace lullspan
