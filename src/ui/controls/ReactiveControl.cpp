/*
 * Binds a control element to an adapter taken from a carrier, routing the adapter's change notices
 * to valueChanged and then onValueChange. Its own mouse state handler lets it keep its own control
 * state. Adapter and on-state fall back to the parent control's when unset, hit testing can be
 * narrowed to a path, and the tip client is made on demand.
 */
#include "ui/controls/ReactiveControl.h"

#include "ui/controls/TipClient.h"
#include "ui/mouse/MouseStateHandler.h"

namespace lullspan
{
namespace
{
// Sub-path starts alone enclose nothing and do not restrict the hit area.
bool hasSegments (const juce::Path& path)
{
    for (juce::Path::Iterator i (path); i.next();)
        if (i.elementType == juce::Path::Iterator::lineTo || i.elementType == juce::Path::Iterator::quadraticTo
            || i.elementType == juce::Path::Iterator::cubicTo)
            return true;
    return false;
}
} // namespace

// The named rvalue is an lvalue here, so this delegates and also empties the caller's carrier.
ReactiveControl::ReactiveControl (const ServiceProvider& p, ValueAdapterCarrier&& carrier)
    : ReactiveControl (p, carrier)
{
}

ReactiveControl::ReactiveControl (const ServiceProvider& p, ValueAdapterCarrier& carrier)
    : ControlElement (p), adapter (std::exchange (carrier, {}))
{
    // Without an adapter no listener is made and the control uses its parent's adapter.
    if (adapter.adapter != nullptr)
        adapterListener = adapter.adapter->createValueAdapterListener (
            false, [this] (ValueAdapter& a, StateUpdateContext context) { valueChanged (a, context); });

    // The handler must exist before updateControlState, which recomputes the state from the mouse
    // state.
    mouseStateHandler = std::make_unique<MouseStateHandler> (*this, *this);
    setInterceptsMouseClicks (true, true);
    updateControlState();
}

ReactiveControl::~ReactiveControl()
{
    onValueChange = nullptr;
    hitShape.reset();
    tipClient.reset();
    isOnProvider = nullptr;
    // The listener goes before the state it listens to.
    adapterListener.reset();
    // Only an owned adapter is deleted; emptying the carrier afterwards leaves no pointer to a
    // freed adapter.
    if (adapter.owned)
        delete adapter.adapter;
    adapter = {};
}

bool ReactiveControl::hitTest (int x, int y)
{
    if (! Component::hitTest (x, y))
        return false;
    if (hitShape == nullptr || ! hasSegments (*hitShape))
        return true;
    return hitShape->contains (static_cast<float> (x), static_cast<float> (y));
}

ValueAdapter* ReactiveControl::getValueAdapter()
{
    if (adapter.adapter != nullptr)
        return adapter.adapter;
    return ControlElement::getValueAdapter();
}

bool ReactiveControl::isOn()
{
    if (isOnProvider)
        return isOnProvider();
    return ControlElement::isOn();
}

void ReactiveControl::valueChanged (ValueAdapter& a, StateUpdateContext context)
{
    const juce::Component::SafePointer<ReactiveControl> self (this);
    ControlElement::valueChanged (a, context);
    if (self != nullptr && onValueChange)
        onValueChange (a, context);
}

void ReactiveControl::setTipText (const juce::String& text)
{
    if (tipClient == nullptr)
        tipClient = std::make_unique<TipClient> (getServiceProvider(), *this);
    tipClient->setTipText (text);
}

TipClient* ReactiveControl::getTipClient()
{
    return tipClient.get();
}
} // namespace lullspan
