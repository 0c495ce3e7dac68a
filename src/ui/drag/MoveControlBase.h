#pragma once

#include "core/state/adapters/ValueAdapter.h"
#include "ui/drag/MouseMovable.h"

#include <functional>
#include <memory>

namespace lullspan
{
class BwMouse;
class ControlElement;

// Binds a mouse-dragged value to the adapter of the control it lives in:
// drags are written to the adapter inside one change gesture, changes from
// elsewhere (automation, undo, loading) only move the drag value so that the
// next drag starts from them, and after a drag the control's hover state is
// corrected for the pointer that was put back.
class MoveControlBase : public MouseMovable
{
public:
    // Run after the owner is built; attaches to the owner's own mouse events.
    MoveControlBase (const ServiceProvider& provider, ControlElement& owner);
    ~MoveControlBase() override;

    // Stores the value (mirrored when inverted) and writes it to the adapter.
    void setValueDirectly (float v) override;
    // The normalised value.
    float getValue() const override;
    // Takes a normalised value.
    void setResetValue (float v) override;

    // The drag value runs opposite to the normalised value.
    void setInverted (bool shouldBeInverted);
    bool isInverted() const noexcept { return inverted; }

    // Recomputes the owner's hover flag from where the pointer really is, on
    // a later turn of the message loop; nothing when the owner is gone.
    void warpMouseStateCorrection();

    // May move the point (owner coordinates) where the pointer is put back.
    std::function<bool (juce::Point<int>&, float)> releasePositionCallback;
    // Told the pointer position (owner coordinates) and the drag value.
    std::function<void (juce::Point<int>, float)> dragStartCallback;
    std::function<void (juce::Point<int>, float)> dragEndCallback;

protected:
    void onDragStart() override;
    void onValueChanged (float v) override;
    void onDragEnd() override;
    void adjustReleasePosition (juce::Point<float>& screenPosition) override;

    // The owner's adapter, null without one.
    ValueAdapter* getOwnerAdapter() const;
    juce::Point<int> getPointerInOwner() const;
    float mirrored (float v) const noexcept { return inverted ? 1.0f - v : v; }

    ControlElement& owner;

private:
    // Follows the adapter's value without writing back.
    void followAdapter (ValueAdapter& adapter, StateUpdateContext context);

    BwMouse* mouse;
    std::unique_ptr<StateListener> adapterListener;
    bool inverted = false;
};
} // namespace lullspan
