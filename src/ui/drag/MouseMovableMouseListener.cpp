/*
 * Turns presses, drags, wheel turns and double-clicks on one component into changes of its
 * MouseMovable owner's value. During a drag the pointer is hidden, and on release it is put back
 * at the press position. A press records an anchor, the value at press and a safe area on a
 * display. Each drag event counts pixels from the anchor along one axis, scales them by the drag
 * sensitivity (divided by 20 in fine mode) and sets the value at press, plus wheel steps, plus
 * that delta, clamped to 0..1. Axis and fine switches, range ends and leaving the safe area post a
 * reanchor step that later restarts the count and puts the pointer back at the anchor.
 */
#include "ui/drag/MouseMovableMouseListener.h"

#include "ui/mouse/BwMouse.h"
#include "ui/mouse/ModifierChecks.h"

#include <algorithm>

namespace lullspan
{
// Listens only to the component's own events (second argument false). The destructor dereferences
// the component, so the component must outlive this listener.
MouseMovable::MouseListener::MouseListener (const ServiceProvider& p, juce::Component& componentToUse,
                                            MouseMovable& ownerToUse)
    : ServiceProviderCarrier (p),
      mouse (p.getService<BwMouse> (ServiceDomain::Editor)),
      component (&componentToUse),
      owner (&ownerToUse)
{
    component->addMouseListener (this, false);
}

MouseMovable::MouseListener::~MouseListener()
{
    component->removeMouseListener (this);
}

juce::Point<int> MouseMovable::MouseListener::toDesktop (const juce::MouseEvent& e) const
{
    // Re-expresses the event in the component's own coordinates, then converts it to desktop
    // coordinates rounded to whole pixels, so positions compare with the anchor and the safe area.
    return component->localPointToGlobal (e.getEventRelativeTo (component).position).roundToInt();
}

// Picks the display that contains the press position, or else the one with the nearest centre, and
// keeps a 10-pixel margin inside it as the safe area.
void MouseMovable::MouseListener::chooseSafeArea()
{
    const auto areas = mouse->getDisplayAreas();
    hasDisplay = ! areas.empty();
    if (! hasDisplay)
    {
        // Nothing to keep the pointer on: it is never moved, and no position
        // counts as near an edge.
        constexpr int half = 1 << 28;
        safeArea = { -half, -half, 2 * half, 2 * half };
        return;
    }

    const auto p = pressPosition.roundToInt();
    const juce::Rectangle<int>* chosen = nullptr;
    for (const auto& area : areas)
    {
        if (area.contains (p))
        {
            chosen = &area;
            break;
        }
    }
    if (chosen == nullptr)
    {
        // The display whose centre is nearest; on a tie the later one.
        double best = 0.0;
        for (const auto& area : areas)
        {
            const auto c = area.getCentre();
            const double dx = static_cast<double> (c.x) - p.x;
            const double dy = static_cast<double> (c.y) - p.y;
            const double d = dx * dx + dy * dy;
            if (chosen == nullptr || d <= best)
            {
                chosen = &area;
                best = d;
            }
        }
    }

    // The 10-pixel inset works like this: a 1920x1080 display at 0,0 gives 10,10 with size
    // 1900x1060. A display under 20 pixels wide or high gives zero size, never a negative one.
    safeArea = { chosen->getX() + 10, chosen->getY() + 10, std::max (0, chosen->getWidth() - 20),
                 std::max (0, chosen->getHeight() - 20) };
}

void MouseMovable::MouseListener::mouseDown (const juce::MouseEvent& e)
{
    // Each press bumps pressCount, so reanchor steps posted during an earlier drag are recognised
    // as stale and dropped.
    ++pressCount;
    pressed = false;
    // A press whose modifiers isControlOptionCommand accepts sets ignoring, so drag events skip
    // all work until the matching release clears the flag.
    if (isControlOptionCommand (e.mods))
    {
        ignoring = true;
        return;
    }
    ignoring = false;

    savedCursor = component->getMouseCursor();
    mouse->setCursorVisible (*component, savedCursor, false);

    // onDragStart, the listeners and setValue may destroy this listener. The weak reference then
    // becomes null, and returning at once keeps freed members from being touched.
    const juce::WeakReference<MouseListener> self (this);
    owner->onDragStart();
    if (self == nullptr)
        return;
    owner->callListeners ([] (Listener& l) { l.dragStarted(); });
    if (self == nullptr)
        return;

    // A Ctrl press resets the value before measuring starts, so valueAtPress below already holds
    // the reset value.
    if (e.mods.isCtrlDown())
    {
        owner->setValue (owner->resetValue);
        if (self == nullptr)
            return;
    }

    // pressed is set only once every callback has returned with this listener alive; reanchor
    // checks it.
    pressed = true;
    // The unscaled pointer position at press is where mouseUp puts the pointer back.
    pressPosition = mouse->getMousePositionUnscaled();
    anchor = lastPosition = toDesktop (e);
    anchorOffset = {};
    dragging = false;
    valueAtPress = owner->value;
    dragModeAtPress = owner->dragMode;
    direction = {};
    // Drag mode 1 measures horizontally and other modes vertically; in drag mode 2 the first
    // movement chooses the axis again.
    horizontal = owner->dragMode == 1;
    chooseSafeArea();
    fine = false;
    firstMove = true;
    // Only events stamped at or after the press are measured; reanchor later moves this mark
    // forward.
    ignoreEventsBefore = e.eventTime.toMilliseconds();
    lastDelta = wheelDelta = 0.0f;
    owner->increment = 0.0f;
}

bool MouseMovable::MouseListener::mayEventBeUsed (juce::int64 eventTime)
{
    // With a mark of 5000, an event at 4990 is dropped. An event at 3000, more than 1000 behind,
    // pulls the mark back to 3000 and is used.
    if (eventTime >= ignoreEventsBefore)
        return true;
    // A mark this far ahead of the event was set before the wall clock
    // stepped back; keeping it would freeze the drag until the clock
    // catches up.
    if (ignoreEventsBefore - eventTime > 1000)
    {
        ignoreEventsBefore = eventTime;
        return true;
    }
    return false;
}

void MouseMovable::MouseListener::mouseDrag (const juce::MouseEvent& e)
{
    if (ignoring)
        return;
    const auto p = toDesktop (e);
    // An event at the last measured position changes nothing. This also skips the event that
    // arrives at the anchor after the pointer is set back there.
    if (p == lastPosition || ! mayEventBeUsed (e.eventTime.toMilliseconds()))
        return;

    const bool wasFirstMove = firstMove;
    // wasFirstMove lets drag mode 2 take its axis from the very first movement away from the press
    // position.
    if (e.position != e.mouseDownPosition)
        firstMove = false;

    // Nothing happens until the pointer is more than dragThreshold pixels from the press. With a
    // threshold of 3, a move of (2,2) (squared distance 8, not over 9) is ignored, while (3,1)
    // (10) starts the drag.
    if (! dragging)
    {
        const auto d = (p - anchor).toDouble();
        if (d.x * d.x + d.y * d.y <= static_cast<double> (dragThreshold) * dragThreshold)
            return;
        const auto& a = safeArea;
        // The anchor is kept at least 90 pixels inside the safe area, so a pointer put back there
        // has room in every direction. Sides under 180 pixels count as 180, so the clamp range
        // never inverts. Example: safe area x from 10 to 1910 and a point at x 40 give an anchor x
        // of 100.
        anchor = { std::clamp (p.x, a.getX() + 90, std::max (a.getX() + 90, a.getX() + std::max (a.getWidth(), 180) - 90)),
                   std::clamp (p.y, a.getY() + 90, std::max (a.getY() + 90, a.getY() + std::max (a.getHeight(), 180) - 90)) };
        // The offset makes the pixel count start from this point, not from the moved anchor. With
        // an anchor x of 100 and a point x of 40, a later x of 50 gives 60 + 50 - 100 = 10 pixels.
        anchorOffset = anchor - p;
        lastPosition = p;
        dragging = true;
    }

    const auto realtime = mouse->getRealtimeModifiers();
    // Events are skipped unless the left or right button is physically held, according to the
    // realtime modifiers rather than the event's own.
    if (! (realtime.isLeftButtonDown() || realtime.isRightButtonDown()))
        return;
    // The cursor is hidden again on every used event.
    mouse->setCursorVisible (*component, savedCursor, false);
    const auto previous = lastPosition;
    lastPosition = p;

    // In drag mode 2 each step's absolute direction is normalised. The smoothed direction moves at
    // most 0.05 per component per event, so brief diagonal jitter does not flip the axis. Ties
    // count as vertical.
    if (dragModeAtPress == 2)
    {
        juce::Point<float> d (static_cast<float> (std::abs (p.x - previous.x)),
                              static_cast<float> (std::abs (p.y - previous.y)));
        const float length = d.getDistanceFromOrigin();
        d /= length != 0.0f ? length : 1.0f;
        if (wasFirstMove)
        {
            direction = d;
            horizontal = d.x > d.y;
        }
        else
        {
            direction.x += std::clamp (d.x - direction.x, -0.05f, 0.05f);
            direction.y += std::clamp (d.y - direction.y, -0.05f, 0.05f);
            const bool newHorizontal = direction.x > direction.y;
            if (newHorizontal != horizontal)
            {
                // The axis switch is applied by reanchor, which restarts the count from the
                // current value; this event is dropped.
                postReanchor ({ Reanchor::Kind::axis, newHorizontal });
                return;
            }
        }
    }

    const bool shift = realtime.isShiftDown();
    if (shift != fine)
    {
        // A change of Shift toggles fine mode the same way, by deferred reanchor, and this event
        // is dropped.
        postReanchor ({ Reanchor::Kind::fine, shift });
        return;
    }

    // Rightward and upward pixels are positive; screen y grows downward, hence the reversed
    // subtraction for vertical drags.
    const int pixels = horizontal ? anchorOffset.x + p.x - anchor.x : anchor.y - (anchorOffset.y + p.y);
    const bool insideX = p.x > safeArea.getX() && p.x < safeArea.getRight();
    const bool insideY = p.y > safeArea.getY() && p.y < safeArea.getBottom();
    // With no movement along the axis inside the safe area there is nothing to do. Outside the
    // area the code goes on, so the pointer still gets put back.
    if (pixels == 0 && insideX && insideY)
        return;

    // At the default sensitivity of 0.005, 40 pixels give 0.2, or 0.01 in fine mode.
    float delta = static_cast<float> (pixels) * dragSensitivity;
    if (fine)
        delta /= 20.0f;
    // increment is the change since the previous measured event, not since the press.
    owner->increment = delta - lastDelta;
    lastDelta = delta;
    // Wheel steps taken while the button is held are added to the base, so a drag continues from
    // them.
    float v = std::clamp (valueAtPress + wheelDelta + delta, 0.0f, 1.0f);

    // At either end of the range, or once the pointer leaves the safe area along the axis, the
    // clamped value becomes the new base. Travel past an end then needs no travel back, and the
    // pointer is returned to the anchor.
    if (v == 0.0f || v == 1.0f || ! (horizontal ? insideX : insideY))
        postReanchor ({ Reanchor::Kind::valueAtPress, false, v });

    // Snapping comes after the reanchor value is taken, so the base stays unsnapped.
    if (e.mods.isAltDown() || owner->snapAlways)
        v = owner->findSnapPoint (0, v);
    owner->setValue (v);
}

void MouseMovable::MouseListener::postReanchor (Reanchor step)
{
    // The step is tagged with the current press and runs on a later turn of the message loop,
    // outside this mouse callback.
    step.press = pressCount;
    juce::MessageManager::callAsync ([self = juce::WeakReference<MouseListener> (this), step]
                                     {
                                         // The control may be gone by now.
                                         if (auto* listener = self.get())
                                             listener->reanchor (step);
                                     });
}

void MouseMovable::MouseListener::reanchor (const Reanchor& step)
{
    // A step of a drag that has ended since would move the pointer away from
    // where the release put it.
    if (! pressed || step.press != pressCount)
        return;

    switch (step.kind)
    {
        case Reanchor::Kind::axis: horizontal = step.flag; break;
        case Reanchor::Kind::fine: fine = step.flag; break;
        case Reanchor::Kind::valueAtPress: break;
    }
    // A valueAtPress step sets the base to its posted value. An axis or fine step sets it to the
    // owner's current value, so the switch continues from where the value is.
    valueAtPress = step.kind == Reanchor::Kind::valueAtPress ? step.value : owner->value;

    // Where the pointer cannot be moved the measurement restarts from where
    // it is.
    if (! canMovePointer())
        anchor = lastPosition;
    // The pixel count restarts at zero from the anchor, and the wheel steps already folded into
    // the base are cleared.
    anchorOffset = {};
    lastPosition = anchor;
    lastDelta = wheelDelta = 0.0f;
    owner->increment = 0.0f;
    if (canMovePointer())
        mouse->setMousePosition (anchor.toFloat());
    // Events stamped up to now are ignored, so motion queued before the pointer was moved cannot
    // be measured against the new anchor.
    ignoreEventsBefore = mouse->getCurrentTimeMillis() + 1;
}

void MouseMovable::MouseListener::mouseUp (const juce::MouseEvent&)
{
    // The release of an ignored press only clears the flag.
    if (ignoring)
    {
        ignoring = false;
        return;
    }
    pressed = false;
    dragging = false;

    // adjustReleasePosition may change where the pointer goes back, and it, onDragEnd and the
    // listeners may each delete this listener.
    auto position = pressPosition;
    const juce::WeakReference<MouseListener> self (this);
    owner->adjustReleasePosition (position);
    if (self == nullptr)
        return;
    if (canMovePointer())
    {
        mouse->setMousePosition ({ -1.0f, -1.0f });
        mouse->setMousePosition (position);
    }
    mouse->setCursorVisible (*component, savedCursor, true);

    owner->onDragEnd();
    if (self == nullptr)
        return;
    owner->callListeners ([] (Listener& l) { l.dragEnded(); });
    if (self == nullptr)
        return;
    // Fine mode is cleared only after every callback has returned with this listener alive.
    fine = false;
}

void MouseMovable::MouseListener::mouseDoubleClick (const juce::MouseEvent&)
{
    owner->setValueByUser (owner->resetValue);
}

void MouseMovable::MouseListener::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! owner->wheelEnabled)
        return;

    // Shift without Ctrl makes wheel steps fine.
    const bool wheelFine = e.mods.isShiftDown() && ! e.mods.isCtrlDown();
    const bool leftHeld = e.mods.isLeftButtonDown();
    // Without the left button the wheel sets fine mode directly. During a drag a change is
    // deferred through reanchor and this wheel event is dropped, so drag and wheel share one fine
    // state.
    if (! leftHeld)
    {
        fine = wheelFine;
    }
    else if (wheelFine != fine)
    {
        postReanchor ({ Reanchor::Kind::fine, wheelFine });
        return;
    }

    // With a wheel sensitivity of 0.005, a deltaY of 0.1 gives 0.1 * 5 * 0.005 = 0.0025 per step.
    // With Ctrl it gives 0.0125, and fine mode divides either by 20.
    float step = (wheel.isReversed ? -wheel.deltaY : wheel.deltaY) * (e.mods.isCtrlDown() ? 25.0f : 5.0f)
                 * wheelSensitivity;
    if (fine)
        step /= 20.0f;
    owner->increment = step;

    // With snapAlways the step size is not used; the value jumps to the next snap point in the
    // direction of the raw deltaY.
    const float v = owner->snapAlways ? owner->findSnapPoint (wheel.deltaY > 0.0f ? 1 : -1, owner->value)
                                      : std::clamp (owner->value + step, 0.0f, 1.0f);
    // Wheel steps during a drag accumulate into wheelDelta, which mouseDrag adds to its base.
    if (leftHeld)
        wheelDelta += step;

    // changingByWheel is true while setValue runs. It is cleared afterwards only if the owner
    // still exists.
    const juce::WeakReference<MouseMovable> movable (owner);
    owner->changingByWheel = true;
    owner->setValue (v);
    if (movable != nullptr)
        owner->changingByWheel = false;
}
} // namespace lullspan
