#pragma once

#include "core/services/Service.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace lullspan
{
// The editor's access to the desktop pointer: cursor visibility, where the
// pointer is and moving it, the real-time buttons and modifier keys, the
// display areas and the clock. Everything that drags with a hidden pointer
// goes through this service (editor domain, "BwMouse"), so tests can stand
// in for the platform. Message thread only.
class BwMouse : public Service
{
public:
    BwMouse() = default;
    ~BwMouse() override = default;

    // Visible: the component gets the stored cursor back and the main mouse
    // source shows its cursor; hidden: the component gets no cursor and the
    // main source hides it.
    virtual void setCursorVisible (juce::Component& component, const juce::MouseCursor& storedCursor, bool visible);

    // The main mouse source's position, divided by the desktop's global
    // scale when that is not 1.
    virtual juce::Point<float> getMousePositionUnscaled() const;

    // The main mouse source's position in desktop coordinates.
    virtual juce::Point<float> getMousePosition() const;

    // Moves the main mouse source to a desktop position.
    virtual void setMousePosition (juce::Point<float> desktopPosition);

    // The buttons and modifier keys held right now, not as of an event.
    virtual juce::ModifierKeys getRealtimeModifiers() const;

    // The total areas of the connected displays, in desktop coordinates; empty
    // when there is no display.
    virtual std::vector<juce::Rectangle<int>> getDisplayAreas() const;

    // Wall-clock milliseconds, the clock of mouse event times.
    virtual juce::int64 getCurrentTimeMillis() const;

private:
    JUCE_DECLARE_NON_COPYABLE (BwMouse)
};
} // namespace lullspan
