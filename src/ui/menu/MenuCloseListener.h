#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lullspan
{
// Told when the popup menu opened from a component shows and when its window
// goes. Whoever opens the menu stores one, reference-counted, in the opening
// component's properties under the look-and-feel's menu-close-listener id;
// the look-and-feel attaches it to the menu's window when it prepares that
// window. Message thread only.
class MenuCloseListener : public juce::ReferenceCountedObject, public juce::ComponentListener
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MenuCloseListener>;

    MenuCloseListener (std::function<void()> shown, std::function<void()> closed);
    // Stops listening; neither function is called.
    ~MenuCloseListener() override;

    // The menu's window is prepared: moves the listener to it and calls
    // onShown (which may detach it again).
    void attachTo (juce::Component& window);

    // Stops listening to the window and calls onClosed; nothing when it
    // listens to none.
    virtual void detach();

    void componentBeingDeleted (juce::Component& window) override;

    juce::Component* getWindow() const noexcept { return component; }

    std::function<void()> onShown;
    std::function<void()> onClosed;

private:
    // onClosed may release the last reference to this listener (its owner
    // clears the property that holds it): the call runs on copies.
    void closed();

    juce::Component* component = nullptr;
};
} // namespace lullspan
