#pragma once

#include "ui/controls/ClickControl.h"

namespace lullspan
{
// Sets its value to one fixed index and shows ON while that index is the
// current one: an entry of a selector row, which usually has no adapter of
// its own and uses the row's.
class SetControl : public ClickControl
{
public:
    SetControl (const ServiceProvider& provider, ValueAdapterCarrier&& carrier, int targetIndex);

    bool isOn() override;
    void clicked (juce::ModifierKeys modifiers) override;

    int getTargetIndex() const noexcept { return targetIndex; }

private:
    int targetIndex;
};
} // namespace lullspan
