#pragma once

#include "core/util/AbstractBroadcaster.h"
#include "ui/images/AutoCleanComponentSet.h"

namespace lullspan
{
// What a listener of the open menu windows is told.
class MenuWindowObserver
{
public:
    virtual ~MenuWindowObserver() = default;

    // opened: the window was just added; closed: it is about to leave;
    // neither: its visibility changed to visible.
    virtual void menuWindowChanged (juce::Component& window, bool opened, bool closed, bool visible) = 0;
};

// A listener of the open menu windows; it leaves the handler when destroyed.
class MenuWindowListener : public AbstractBroadcaster<MenuWindowObserver>::Listener
{
};

// The open popup-menu windows of one look-and-feel: windows enter when the
// look-and-feel prepares them and leave when they are deleted (or removed).
// visibleWindows lists the member windows that are visible, once per time
// each became visible. Listeners may remove themselves or others while they
// are told. Message thread only.
class MenuWindowHandler : public AutoCleanComponentSet<juce::Component>,
                          public AbstractBroadcaster<MenuWindowObserver>
{
public:
    MenuWindowHandler() = default;
    ~MenuWindowHandler() override;

    void add (juce::Component* window) override;
    void remove (juce::Component* window) override;
    void componentVisibilityChanged (juce::Component& window) override;

    const juce::Array<juce::Component*>& getVisibleWindows() const noexcept { return visibleWindows; }

private:
    // False when a listener destroyed the handler meanwhile.
    bool tell (juce::Component& window, bool opened, bool closed);

    juce::Array<juce::Component*> visibleWindows;
};
} // namespace lullspan
