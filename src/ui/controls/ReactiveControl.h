#pragma once

#include "core/state/adapters/ValueAdapter.h"
#include "ui/controls/ControlElement.h"
#include "ui/controls/TipClientHolder.h"

#include <functional>
#include <memory>

namespace lullspan
{
class TipClient;

// A control element bound to a value through an adapter, with its own mouse
// state and an optional tip. Child elements and child controls without an
// adapter use this control's adapter.
class ReactiveControl : public ControlElement, public TipClientHolder
{
public:
    // Takes the carrier over (the caller's is left empty); an owned adapter
    // is deleted with the control.
    ReactiveControl (const ServiceProvider& provider, ValueAdapterCarrier& carrier);
    ReactiveControl (const ServiceProvider& provider, ValueAdapterCarrier&& carrier);
    ~ReactiveControl() override;

    // JUCE's rule, then, when a hit shape with at least one segment is set,
    // the point must lie inside it.
    bool hitTest (int x, int y) override;

    ValueAdapter* getValueAdapter() override;
    bool isOn() override;
    void valueChanged (ValueAdapter& adapter, StateUpdateContext context) override;

    // Creates the tip client on first use.
    virtual void setTipText (const juce::String& text);
    TipClient* getTipClient() override;

    void setHitShape (std::shared_ptr<juce::Path> shape) { hitShape = std::move (shape); }

    // When set, decides isOn.
    std::function<bool()> isOnProvider;
    // Called after the control reacted to a change of its value.
    std::function<void (ValueAdapter&, StateUpdateContext)> onValueChange;

private:
    ValueAdapterCarrier adapter;
    std::unique_ptr<StateListener> adapterListener;
    std::unique_ptr<TipClient> tipClient;
    std::shared_ptr<juce::Path> hitShape;
};
} // namespace lullspan
