#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lullspan
{
// A transparent layer over the whole editor while a popup menu opened from a
// control shows ("PopupCloseClickAbsorber", editor domain): the click outside
// the menu that closes it lands here and reaches nothing beneath.
//
// It learns that the menu shows and closes through a close listener stored
// in the target's properties, which the look-and-feel attaches to the menu's
// window. When that never happens (an empty menu opens no window; a menu
// shown for another target or inside a parent component never picks the
// listener up), the first press on the layer still closes it, so it is never
// left up swallowing clicks. The press that closes it is always absorbed.
// Message thread only.
class PopupCloseClickAbsorber : public ServiceProviderCarrier,
                                public juce::Component,
                                public juce::ComponentListener,
                                public Service
{
public:
    explicit PopupCloseClickAbsorber (const ServiceProvider& provider);
    ~PopupCloseClickAbsorber() override;

    // Covers the parent and prepares the target's close listener; the caller
    // then shows the menu. menuClosed runs when the menu's window goes;
    // closed runs once after the layer has closed. The target may be null.
    void openFor (juce::Component* target, std::function<void()> menuClosed, std::function<void()> closed);

    // When set, only the points it accepts are absorbed (until the next opening).
    void setHitPredicate (std::function<bool (juce::Point<int>)> predicate) { hitPredicate = std::move (predicate); }

    bool isMenuShown() const noexcept { return menuShown; }
    bool isPressArmed() const noexcept { return pressArmed; }
    juce::Component* getTarget() const noexcept { return target; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void componentBeingDeleted (juce::Component& component) override;

private:
    void internClose();
    void releaseTarget();
    void postEmptyTip();
    const juce::Identifier& closeListenerId() const;

    juce::Component* target = nullptr;
    bool menuShown = false;
    bool pressArmed = false;
    std::function<bool (juce::Point<int>)> hitPredicate;
    std::function<void()> onClosed;
};
} // namespace lullspan
