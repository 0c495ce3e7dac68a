#pragma once

#include "core/services/ServiceProvider.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullspan
{
class EventFactory;
class ReactiveControl;

// The tip of one control: while the mouse is over the control or anything
// inside it, the tip text is posted as a user message (event id 1); leaving
// posts an empty message, which clears it. A control nested inside that has
// a tip client of its own speaks for itself. An empty tip posts nothing.
class TipClient : public juce::MouseListener
{
public:
    // Listens to the owner and all its nested children; the owner keeps the
    // client for its whole life.
    TipClient (const ServiceProvider& provider, ReactiveControl& owner);
    ~TipClient() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    const juce::String& getTipText() const noexcept { return tipText; }
    void setTipText (const juce::String& newText) { tipText = newText; }

private:
    // True when the component under the mouse lies inside a nested control
    // that posts its own tip.
    bool isInsideInnerTipControl (const juce::MouseEvent& e) const;
    void post (const juce::String& text);

    EventFactory* eventFactory;
    ReactiveControl* owner;
    juce::String tipText;

    JUCE_DECLARE_NON_COPYABLE (TipClient)
};
} // namespace lullspan
