/*
 * Sets a bound value to one fixed index on click and is on exactly while the adapter's index
 * equals it; without an adapter it is off and clicks do nothing.
 */
#include "ui/controls/SetControl.h"

namespace lullspan
{
SetControl::SetControl (const ServiceProvider& p, ValueAdapterCarrier&& carrier, int index)
    : ClickControl (p, std::move (carrier)), targetIndex (index)
{
    onFollowsValue = true;
    updateControlState();
}

bool SetControl::isOn()
{
    auto* a = getValueAdapter();
    return a != nullptr && a->getIndex() == targetIndex;
}

void SetControl::clicked (juce::ModifierKeys)
{
    if (auto* a = getValueAdapter())
        a->setIndex (targetIndex, StateUpdateContext {});
}
} // namespace lullspan
