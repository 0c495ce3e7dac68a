/*
 * Handles presses, drags and hover for a two-value range slider. Each ordinary mouse down picks a
 * gesture from the zone under the pointer (low handle, centre bar, high handle or none). It then
 * seeds the inherited drag machinery with that gesture's start value and a sensitivity divided by
 * the gesture's scale. While dragging, onValueChanged hands the machinery's stored value to the
 * gesture, which writes low and/or high, and onDragStart and onDragEnd bracket every moved
 * adapter's gesture. Zone changes flow from hoverZone through setControlState into currentZone,
 * which chooses the tip that announce posts.
 */
#include "ui/range/RangeSliderControl.h"

#include "core/events/EventFactory.h"
#include "core/state/floats/FloatState.h"
#include "ui/controls/TipClient.h"
#include "ui/mouse/ModifierChecks.h"
#include "ui/range/RangeSliderGestures.h"

namespace lullspan
{
// std::exchange leaves the caller's carriers default-constructed, so only this control acts on
// each carrier's owned flag.
RangeSliderControl::RangeSliderControl (const ServiceProvider& p, ValueAdapterCarrier&& low,
                                        ValueAdapterCarrier&& high, ElementLayout* layout)
    // The drag machinery needs a value of its own; a placeholder that never
    // changes, whose default 0.5 is the machinery's reset value.
    : MoveControl (p, ValueAdapterCarrier { new FloatState (0.5f), true }, layout),
      lowAdapter (std::exchange (low, {})),
      highAdapter (std::exchange (high, {}))
{
    // A neutral gesture with no adapters exists from the start, so constrainValue, onValueChanged
    // and the drag hooks can dereference gesture before any press.
    gesture = std::make_unique<Gesture> (*this, juce::Point<int>(), std::vector<ValueAdapter*>());
    dragMode = 1;
    wheelEnabled = false;

    // The qualified call skips any valueChanged override in the classes between CompositeControl
    // and this one; both listeners share it.
    const auto follow = [this] (ValueAdapter& a, StateUpdateContext context) { CompositeControl::valueChanged (a, context); };
    // A null adapter gets no listener; the clamped getters then treat a missing low as 0 and a
    // missing high as 1.
    if (lowAdapter.adapter != nullptr)
        lowListener = lowAdapter.adapter->createValueAdapterListener (false, follow);
    if (highAdapter.adapter != nullptr)
        highListener = highAdapter.adapter->createValueAdapterListener (false, follow);
    updateAppearance();
}

// The gesture and both listeners go before the adapters they point to or listen on are deleted,
// and shownTipClient is cleared before the clients it may point to are destroyed.
RangeSliderControl::~RangeSliderControl()
{
    gesture.reset();
    lowListener.reset();
    highListener.reset();
    shownTipClient = nullptr;
    lowTipClient.reset();
    highTipClient.reset();
    if (lowAdapter.owned)
        delete lowAdapter.adapter;
    if (highAdapter.owned)
        delete highAdapter.adapter;
    lowAdapter = {};
    highAdapter = {};
}

// Built fresh on every call, so it always reflects the current width and the attributes last
// copied by updateAppearance.
RangeSliderGeometry RangeSliderControl::getGeometry() const
{
    return { getWidth(), handleSize, minimumMiddleSize, minimumDistance, borders.getLeft(), borders.getRight() };
}

float RangeSliderControl::getClampedLow (const RangeSliderGeometry& g) const
{
    return g.clampLow (lowAdapter.adapter != nullptr ? lowAdapter.adapter->getNormalised() : 0.0f);
}

float RangeSliderControl::getClampedHigh (const RangeSliderGeometry& g, float clampedLow) const
{
    return g.clampHigh (highAdapter.adapter != nullptr ? highAdapter.adapter->getNormalised() : 1.0f, clampedLow);
}

int RangeSliderControl::getZoneAt (int x) const
{
    const auto g = getGeometry();
    const float low = getClampedLow (g);
    // For example, with handle size 10, low at 20 and high at 60, x below 25 is the low zone,
    // below 55 the centre zone, and below the width the high zone.
    return g.zoneAt (x, g.lowPosition (low), g.highPosition (getClampedHigh (g, low)), centerZoneEnabled);
}

void RangeSliderControl::mouseMove (const juce::MouseEvent& e)
{
    // Only hoverZone changes here; setControlState copies it into currentZone, which picks the
    // gesture and tip.
    hoverZone = getZoneAt (e.getEventRelativeTo (this).getPosition().x);
    updateControlState();
}

void RangeSliderControl::startGesture (juce::Point<int> position)
{
    auto* low = lowAdapter.adapter;
    auto* high = highAdapter.adapter;
    // Drops null adapters, so a gesture never holds or writes a missing value.
    const auto present = [] (std::initializer_list<ValueAdapter*> list)
    {
        std::vector<ValueAdapter*> result;
        for (auto* a : list)
            if (a != nullptr)
                result.push_back (a);
        return result;
    };

    switch (currentZone)
    {
        case RangeSliderGeometry::highZone: gesture = std::make_unique<HighGesture> (*this, position, present ({ high })); break;
        case RangeSliderGeometry::centerZone:
            gesture = std::make_unique<CenterGesture> (*this, position, present ({ low, high }));
            break;
        case RangeSliderGeometry::lowZone: gesture = std::make_unique<LowGesture> (*this, position, present ({ low })); break;
        default: gesture = std::make_unique<Gesture> (*this, position, std::vector<ValueAdapter*>()); break;
    }

    // The centre gesture sets its scale while computing its start value.
    storeValue (gesture->getStartValue());
    // Only the centre gesture changes scale from 1. With width 0.2 and minimum distance 0, scale
    // is 1.2, so the machinery moves 0.005 / 1.2 per pixel and low still moves 0.005 per pixel.
    MouseMovable::setSensitivity (baseSensitivity.x / gesture->getScale(), baseSensitivity.y / gesture->getScale());
}

void RangeSliderControl::mouseDown (const juce::MouseEvent& e)
{
    const auto position = e.getEventRelativeTo (this).getPosition();
    // This press only records the zone for getParameterValueAdapter; no gesture starts and the
    // base mouseDown is not called.
    if (isControlOptionCommand (e.mods))
    {
        parameterZone = getZoneAt (position.x);
        parameterClick = true;
        return;
    }
    // Keeps hover in step with the pressed zone, so a setControlState during the press does not
    // switch zones.
    hoverZone = currentZone;
    startGesture (position);
    MoveControl::mouseDown (e);
}

void RangeSliderControl::mouseUp (const juce::MouseEvent& e)
{
    // The base mouseUp may delete this component; the flag is reset only if it survives.
    const juce::Component::SafePointer<RangeSliderControl> self (this);
    MoveControl::mouseUp (e);
    if (self != nullptr)
        parameterClick = false;
}

ValueAdapter* RangeSliderControl::getParameterValueAdapter()
{
    // The centre zone and no zone name no single parameter and give null.
    if (parameterZone == RangeSliderGeometry::lowZone)
        return lowAdapter.adapter;
    if (parameterZone == RangeSliderGeometry::highZone)
        return highAdapter.adapter;
    return nullptr;
}

void RangeSliderControl::setControlState (ControlState newState, ControlState oldState)
{
    const int previousZone = currentZone;
    currentZone = hoverZone;
    if (newState != oldState)
        controlState = newState;
    // A zone change alone also triggers controlStateChanged, so the tip follows the pointer from
    // handle to handle.
    if (newState != oldState || currentZone != previousZone)
        controlStateChanged();
}

void RangeSliderControl::controlStateChanged()
{
    const juce::Component::SafePointer<RangeSliderControl> self (this);
    MoveControl::controlStateChanged();
    if (self == nullptr)
        return;

    TipClient* target = nullptr;
    // With a mouse state of 0 no tip is chosen; otherwise a handle's own tip replaces the
    // control's when one exists.
    if (getMouseState() != 0)
    {
        target = getTipClient();
        if (currentZone == RangeSliderGeometry::lowZone && lowTipClient != nullptr)
            target = lowTipClient.get();
        else if (currentZone == RangeSliderGeometry::highZone && highTipClient != nullptr)
            target = highTipClient.get();
    }
    // Posts only on a change, clearing the previous tip before posting the new one.
    if (target == shownTipClient)
        return;
    if (shownTipClient != nullptr)
        announce ({});
    shownTipClient = target;
    if (target != nullptr)
        announce (target->getTipText());
}

void RangeSliderControl::announce (const juce::String& text)
{
    // Unlike a tip client's own mouse handling, an empty text is posted too.
    getServiceProvider().getService<EventFactory> (ServiceDomain::Editor)->post (StringEvent (EventId::Message, text));
}

void RangeSliderControl::updateAppearance()
{
    handleSize = getAttribute (HANDLE_SIZE);
    minimumMiddleSize = getAttribute (MINIMUM_MIDDLE_SIZE);
    // A minimum distance outside [0, 1) becomes 0.
    minimumDistance = RangeSliderGeometry::usableDistance (getAttribute (MINIMUM_DISTANCE));
    borders = getAttribute (BORDERS);
    repaint();
}

void RangeSliderControl::stylesChanged()
{
    updateAppearance();
}

void RangeSliderControl::setTipText (const juce::String& text)
{
    MoveControl::setTipText (text);
    // The control announces its tips itself, by zone.
    removeMouseListener (getTipClient());
}

void RangeSliderControl::setHandleTipTexts (const juce::String& lowTip, const juce::String& highTip)
{
    if (lowTipClient == nullptr)
    {
        // Each handle client is removed as a mouse listener, so it posts nothing itself;
        // controlStateChanged announces it by zone.
        lowTipClient = std::make_unique<TipClient> (getServiceProvider(), *this);
        removeMouseListener (lowTipClient.get());
    }
    if (highTipClient == nullptr)
    {
        highTipClient = std::make_unique<TipClient> (getServiceProvider(), *this);
        removeMouseListener (highTipClient.get());
    }
    lowTipClient->setTipText (lowTip);
    highTipClient->setTipText (highTip);
}

const AttributeRegistry& RangeSliderControl::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}

void RangeSliderControl::setSensitivity (float drag, float wheel)
{
    // Kept unscaled so that startGesture can divide it by each new gesture's scale.
    baseSensitivity = { drag, wheel };
    MouseMovable::setSensitivity (drag, wheel);
}

float RangeSliderControl::constrainValue (float v)
{
    return gesture->constrain (v);
}

void RangeSliderControl::setValueByUser (float)
{
    // Copied: a listener may start another gesture.
    const auto adapters = gesture->getAdapters();
    // Three passes: every adapter begins before any is written and ends only after all are
    // written.
    for (auto* a : adapters)
        a->beginGesture();
    for (auto* a : adapters)
        a->setNormalised (a->getDefaultNormalised(), StateUpdateContext {});
    for (auto* a : adapters)
        a->endGesture();
}

void RangeSliderControl::onDragStart()
{
    // Adapters begin before the base drag start; onDragEnd ends them after the base drag end, in
    // mirror order.
    for (auto* a : gesture->getAdapters())
        a->beginGesture();
    MoveControlBase::onDragStart();
}

void RangeSliderControl::onValueChanged (float)
{
    // The gesture gets the machinery's stored value, not the argument.
    gesture->apply (getStoredValue());
}

void RangeSliderControl::onDragEnd()
{
    MoveControlBase::onDragEnd();
    for (auto* a : gesture->getAdapters())
        a->endGesture();
}

void RangeSliderControl::adjustReleasePosition (juce::Point<float>& screenPosition)
{
    // The gesture's warp point is in control coordinates; the release position needs screen
    // coordinates.
    screenPosition = localPointToGlobal (gesture->getWarpPosition()).toFloat();
}
} // namespace lullspan
