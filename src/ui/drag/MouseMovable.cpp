/*
 * Stores a float value, passes new values through an optional constraint and mapper, and tells the
 * derived class and the listeners when it changes. Weak references guard each step that follows a
 * callback, since a hook or listener may delete the object.
 */
#include "ui/drag/MouseMovable.h"

#include "ui/drag/MouseMovableMouseListener.h"

#include <algorithm>

namespace lullspan
{
MouseMovable::MouseMovable (const ServiceProvider& provider, juce::Component& componentToUse)
    : component (componentToUse)
{
    mouseListener = std::make_unique<MouseListener> (provider, component, *this);
}

MouseMovable::~MouseMovable()
{
    // Listeners hear of the deletion before the mouse listener goes; clearing the list keeps any
    // later call from reaching them.
    callListeners ([this] (Listener& l) { l.movableDeleted (this); });
    listeners.clear();
    mouseListener.reset();
}

void MouseMovable::setValueDirectly (float newValue)
{
    value = newValue;
    onValueChanged (newValue);
}

float MouseMovable::getValue() const
{
    return value;
}

void MouseMovable::setResetValue (float newResetValue)
{
    resetValue = newResetValue;
}

void MouseMovable::setSensitivity (float drag, float wheel)
{
    mouseListener->setSensitivity (drag, wheel);
}

void MouseMovable::setSnapPoints (std::vector<float> points)
{
    snapPoints = std::move (points);
    std::sort (snapPoints.begin(), snapPoints.end());
}

void MouseMovable::setSnapAlways (bool shouldSnapAlways)
{
    snapAlways = shouldSnapAlways;
}

float MouseMovable::findSnapPoint (int direction, float v) const
{
    if (snapPoints.empty())
        return v;

    const auto last = snapPoints.size() - 1;
    const auto found = std::lower_bound (snapPoints.begin(), snapPoints.end(), v);
    // Example: points 0, 0.5, 1 and v 0.3: lower_bound gives i 1, and 0.3 is not nearer to 0 than
    // to 0.5, so i stays 1; the result is 0.5, or 0 below and 1 above. Past the last point i is
    // the last index.
    std::size_t i = found == snapPoints.end() ? last : static_cast<std::size_t> (found - snapPoints.begin());
    // The nearer of the neighbours; a tie keeps the upper one.
    if (found != snapPoints.end() && i > 0 && v - snapPoints[i - 1] < snapPoints[i] - v)
        --i;

    if (direction < 0)
        return snapPoints[i > 0 ? i - 1 : 0];
    if (direction > 0)
        return snapPoints[std::min (i + 1, last)];
    return snapPoints[i];
}

float MouseMovable::constrainValue (float v)
{
    return v;
}

void MouseMovable::setValueByUser (float v)
{
    const juce::WeakReference<MouseMovable> self (this);
    changingByUser = true;
    setValue (v);
    // The flag is reset only if no callback inside setValue deleted the object.
    if (self != nullptr)
        changingByUser = false;
}

void MouseMovable::setValue (float v)
{
    v = constrainValue (v);
    if (mapper != nullptr)
        v = mapper->map (v);
    // The comparison follows mapping, so a value that maps to the stored one notifies nobody.
    if (v == value)
        return;

    value = v;
    const juce::WeakReference<MouseMovable> self (this);
    onValueChanged (v);
    if (self != nullptr)
        callListeners ([v] (Listener& l) { l.valueChanged (v); });
}
} // namespace lullspan
