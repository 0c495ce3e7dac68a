/*
 * Posts a control's tip as a message event when the mouse enters the control or anything nested in
 * it, and an empty message on exit, unless a nested control with its own tip client sits under the
 * mouse.
 */
#include "ui/controls/TipClient.h"

#include "core/events/EventFactory.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/controls/TipClientHolder.h"

namespace lullspan
{
TipClient::TipClient (const ServiceProvider& p, ReactiveControl& ownerToUse)
    : eventFactory (p.getService<EventFactory> (ServiceDomain::Editor)),
      owner (&ownerToUse)
{
    // With true the client also hears enter and exit of every nested child.
    owner->addMouseListener (this, true);
}

TipClient::~TipClient()
{
    owner->removeMouseListener (this);
}

bool TipClient::isInsideInnerTipControl (const juce::MouseEvent& e) const
{
    // The walk stops before the owner, so the owner's own tip client never counts.
    for (auto* c = e.eventComponent; c != nullptr && c != owner; c = c->getParentComponent())
        if (auto* holder = dynamic_cast<TipClientHolder*> (c))
            if (holder->getTipClient() != nullptr)
                return true;
    return false;
}

void TipClient::post (const juce::String& text)
{
    eventFactory->post (StringEvent (EventId::Message, text));
}

void TipClient::mouseEnter (const juce::MouseEvent& e)
{
    if (tipText.isEmpty() || isInsideInnerTipControl (e))
        return;
    post (tipText);
}

void TipClient::mouseExit (const juce::MouseEvent& e)
{
    if (tipText.isEmpty() || isInsideInnerTipControl (e))
        return;
    post ({});
}
} // namespace lullspan
