#pragma once

#include "ui/drag/MouseMovable.h"

namespace lullspan
{
// The mouse machinery of a MouseMovable: listens to the component's own
// events (not its children's).
class MouseMovable::MouseListener : public juce::MouseListener, public ServiceProviderCarrier
{
public:
    MouseListener (const ServiceProvider& provider, juce::Component& component, MouseMovable& owner);
    ~MouseListener() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    void setSensitivity (float drag, float wheel) noexcept
    {
        dragSensitivity = drag;
        wheelSensitivity = wheel;
    }

    float getDragSensitivity() const noexcept { return dragSensitivity; }
    float getWheelSensitivity() const noexcept { return wheelSensitivity; }
    bool isDragging() const noexcept { return dragging; }
    bool isFine() const noexcept { return fine; }
    bool isHorizontal() const noexcept { return horizontal; }
    bool isIgnoring() const noexcept { return ignoring; }
    juce::Point<int> getAnchor() const noexcept { return anchor; }
    juce::Rectangle<int> getSafeArea() const noexcept { return safeArea; }

    // Pixels the pointer must travel before a drag starts.
    int dragThreshold = 0;

private:
    // What a deferred re-anchoring step changes first.
    struct Reanchor
    {
        enum class Kind
        {
            axis,
            fine,
            valueAtPress
        };
        Kind kind;
        bool flag = false;  // the new axis (horizontal) or fine state
        float value = 0.0f; // the new value at press
        int press = 0;      // the press whose drag posted the step
    };

    void postReanchor (Reanchor step);
    void reanchor (const Reanchor& step);
    juce::Point<int> toDesktop (const juce::MouseEvent& e) const;
    void chooseSafeArea();
    bool mayEventBeUsed (juce::int64 eventTime);
    bool canMovePointer() const noexcept { return hasDisplay; }

    BwMouse* mouse;
    juce::Component* component;
    MouseMovable* owner;
    juce::MouseCursor savedCursor;
    juce::Point<float> pressPosition;
    juce::Point<int> anchor;
    juce::Point<int> anchorOffset;
    bool dragging = false;
    bool ignoring = false;
    bool pressed = false; // between a used press and its release
    int pressCount = 0;
    float valueAtPress = 0.0f;
    float lastDelta = 0.0f;
    float wheelDelta = 0.0f;
    int dragModeAtPress = 0;
    juce::Point<float> direction;
    bool horizontal = false;
    juce::Rectangle<int> safeArea;
    bool hasDisplay = true;
    bool fine = false;
    bool firstMove = false;
    float dragSensitivity = 0.005f;
    float wheelSensitivity = 0.005f;
    juce::int64 ignoreEventsBefore = 0;
    juce::Point<int> lastPosition;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MouseListener)
    JUCE_DECLARE_NON_COPYABLE (MouseListener)
};
} // namespace lullspan
