/*
 * Binds a MouseMovable drag value to the value adapter of the ControlElement it lives in.
 * onDragStart opens a gesture on the adapter, each change is written as a normalised value through
 * onValueChanged, and onDragEnd closes the gesture and schedules a hover-state correction. Changes
 * coming from the adapter only update the stored value, without writing back. When inverted, the
 * stored value is 1 minus the normalised value; mirrored converts in both directions.
 */
#include "ui/drag/MoveControlBase.h"

#include "core/state/adapters/ValueAdapter.h"
#include "ui/controls/ControlElement.h"
#include "ui/mouse/BwMouse.h"
#include "ui/mouse/MouseStateHandler.h"

namespace lullspan
{
MoveControlBase::MoveControlBase (const ServiceProvider& p, ControlElement& ownerToUse)
    : MouseMovable (p, ownerToUse), owner (ownerToUse), mouse (p.getService<BwMouse> (ServiceDomain::Editor))
{
    auto* adapter = getOwnerAdapter();
    // The reset value starts as the adapter's default, or 0 without an adapter; inverted is still
    // false here, so no mirroring is needed.
    storeResetValue (adapter != nullptr ? adapter->getDefaultNormalised() : 0.0f);

    // The control keeps its OVER or DOWN look while the hidden pointer
    // travels outside it.
    if (auto* handler = owner.getMouseStateHandler())
        handler->stayOverWhileDragging = true;

    if (adapter != nullptr)
        adapterListener = adapter->createValueAdapterListener (
            true, [this] (ValueAdapter& a, StateUpdateContext context) { followAdapter (a, context); });
}

MoveControlBase::~MoveControlBase()
{
    // Callbacks and the adapter listener are cleared before the MouseMovable base is destroyed.
    dragEndCallback = nullptr;
    dragStartCallback = nullptr;
    releasePositionCallback = nullptr;
    adapterListener.reset();
}

ValueAdapter* MoveControlBase::getOwnerAdapter() const
{
    return owner.getValueAdapter();
}

void MoveControlBase::followAdapter (ValueAdapter& a, StateUpdateContext context)
{
    // Gesture marks carry no new value.
    const auto signal = context.getSignal();
    if (signal == 1 || signal == 2 || signal == 3)
        return;
    // Only user input writes to the adapter: writing an outside change back
    // would echo it as a user change (and, mirrored, not even exactly).
    storeValue (mirrored (a.getNormalised()));
}

void MoveControlBase::setValueDirectly (float v)
{
    // The argument is normalised and is stored mirrored.
    MouseMovable::setValueDirectly (mirrored (v));
}

float MoveControlBase::getValue() const
{
    return mirrored (getStoredValue());
}

void MoveControlBase::setResetValue (float v)
{
    MouseMovable::setResetValue (mirrored (v));
}

// Keeps both the normalised value and the normalised reset value across the flip by reading them
// in the old sense and storing them in the new sense. Example: a stored 0.3, not inverted, is
// normalised 0.3; after inverting, the stored value is 0.7.
void MoveControlBase::setInverted (bool shouldBeInverted)
{
    if (inverted == shouldBeInverted)
        return;
    const float normalised = getValue();
    const float reset = mirrored (getResetValue());
    inverted = shouldBeInverted;
    storeValue (mirrored (normalised));
    storeResetValue (mirrored (reset));
}

juce::Point<int> MoveControlBase::getPointerInOwner() const
{
    // Converts the pointer's screen position into owner coordinates.
    return owner.getLocalPoint (nullptr, mouse->getMousePosition()).roundToInt();
}

void MoveControlBase::onDragStart()
{
    // Callbacks receive the stored drag value, which is mirrored when inverted, not the normalised
    // value.
    if (dragStartCallback)
        dragStartCallback (getPointerInOwner(), getStoredValue());
    if (auto* a = getOwnerAdapter())
        a->beginGesture();
}

void MoveControlBase::onValueChanged (float)
{
    // The argument is not used; the adapter always gets the normalised value from getValue.
    if (auto* a = getOwnerAdapter())
        a->setNormalised (getValue(), StateUpdateContext {});
}

void MoveControlBase::onDragEnd()
{
    // The gesture is closed before the end callback runs and before the hover correction is
    // scheduled.
    if (auto* a = getOwnerAdapter())
        a->endGesture();
    if (dragEndCallback)
        dragEndCallback (getPointerInOwner(), getStoredValue());
    warpMouseStateCorrection();
}

void MoveControlBase::adjustReleasePosition (juce::Point<float>& screenPosition)
{
    if (! releasePositionCallback)
        return;
    // The callback works in owner coordinates; its result is converted back to screen coordinates
    // only when it returns true.
    auto local = owner.getLocalPoint (nullptr, screenPosition).roundToInt();
    if (releasePositionCallback (local, getStoredValue()))
        screenPosition = owner.localPointToGlobal (local).toFloat();
}

void MoveControlBase::warpMouseStateCorrection()
{
    // Runs on a later turn of the message loop, after the pointer has been put back; the
    // SafePointer makes it do nothing once the element is deleted.
    juce::MessageManager::callAsync (
        [ownerRef = juce::Component::SafePointer<ControlElement> (&owner), pointer = mouse]
        {
            auto* element = ownerRef.getComponent();
            if (element == nullptr)
                return;
            auto* handler = element->getMouseStateHandler();
            if (handler == nullptr)
                return;

            bool over;
            auto source = juce::Desktop::getInstance().getMainMouseSource();
            // For a real mouse, hovering is decided from the pointer position and the element's
            // hit test; for other input sources, from the element's own isMouseOver.
            if (source.isMouse())
            {
                const auto p = element->getLocalPoint (nullptr, pointer->getMousePosition()).roundToInt();
                over = element->getLocalBounds().contains (p) && element->hitTest (p.x, p.y);
            }
            else
            {
                over = element->isMouseOver();
            }

            // No enter or exit event arrives for a pointer that was put back.
            const juce::MouseEvent e (source, {}, juce::ModifierKeys::currentModifiers, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      element, element, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(),
                                      0, false);
            if (over)
                handler->mouseEnter (e);
            else
                handler->mouseExit (e);
        });
}
} // namespace lullspan
