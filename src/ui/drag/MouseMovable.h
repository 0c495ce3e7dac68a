#pragma once

#include "core/services/ServiceProviderCarrier.h"
#include "ui/drag/ValueMapper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace lullspan
{
class BwMouse;

// A value from 0 to 1 that the user changes by dragging over a component or
// turning the wheel over it. The drag is endless: the pointer is hidden on
// the press, put back to an anchor whenever the value reaches an end or the
// pointer nears the screen edge, and shown again where the press began.
// Shift gives fine mode, Ctrl a coarse wheel and (on a press) the reset
// value, Alt or snapAlways snaps; a double click resets.
//
// The stored value is the drag value; derived controls may present it
// mirrored through getValue.
class MouseMovable
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void dragStarted() {}
        virtual void valueChanged (float) {}
        virtual void dragEnded() {}
        virtual void movableDeleted (MouseMovable*) {}
    };

    class MouseListener;

    MouseMovable (const ServiceProvider& provider, juce::Component& component);
    virtual ~MouseMovable();

    // Stores the value and runs onValueChanged, without mapping or telling
    // the listeners.
    virtual void setValueDirectly (float newValue);
    virtual float getValue() const;
    virtual void setResetValue (float newResetValue);
    virtual void setSensitivity (float drag, float wheel);
    virtual void setSnapPoints (std::vector<float> points);
    virtual void setSnapAlways (bool shouldSnapAlways);
    // The snap point nearest to the value (direction 0), or the one below
    // (negative) or above (positive) it; the value itself without points.
    virtual float findSnapPoint (int direction, float value) const;
    virtual float constrainValue (float v);
    virtual void setValueByUser (float v);

    // Constrains and maps v; when it differs from the stored value, stores
    // it, runs onValueChanged and tells the listeners (last added first).
    void setValue (float v);

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    // Takes ownership; null removes the mapper.
    void setMapper (std::unique_ptr<ValueMapper> newMapper) { mapper = std::move (newMapper); }

    float getIncrement() const noexcept { return increment; }
    float getResetValue() const noexcept { return resetValue; }
    const std::vector<float>& getSnapPoints() const noexcept { return snapPoints; }
    bool isSnapAlways() const noexcept { return snapAlways; }
    bool isChangingByUser() const noexcept { return changingByUser; }
    bool isChangingByWheel() const noexcept { return changingByWheel; }
    MouseListener& getMouseListener() noexcept { return *mouseListener; }

    // 0 vertical (up increases), 1 horizontal (right increases), 2 the axis
    // follows the movement.
    int dragMode = 0;
    bool wheelEnabled = true;

protected:
    virtual void onDragStart() {}
    virtual void onValueChanged (float) {}
    virtual void onDragEnd() {}
    // The desktop position the pointer is put back to on release.
    virtual void adjustReleasePosition (juce::Point<float>&) {}

    // Stores the drag value only: no hook, no listener.
    void storeValue (float newValue) noexcept { value = newValue; }
    float getStoredValue() const noexcept { return value; }
    void storeResetValue (float v) noexcept { resetValue = v; }

private:
    friend class MouseListener;

    struct AliveChecker
    {
        juce::WeakReference<MouseMovable> movable;
        bool shouldBailOut() const noexcept { return movable == nullptr; }
    };

    template <typename Call>
    void callListeners (Call&& call)
    {
        listeners.callChecked (AliveChecker { this }, std::forward<Call> (call));
    }

    float value = 0.0f;
    float increment = 0.0f;
    std::vector<float> snapPoints;
    bool snapAlways = false;
    bool changingByUser = false;
    bool changingByWheel = false;
    float resetValue = 0.0f;
    std::unique_ptr<ValueMapper> mapper;
    juce::Component& component;
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<MouseListener> mouseListener;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MouseMovable)
    JUCE_DECLARE_NON_COPYABLE (MouseMovable)
};

} // namespace lullspan
