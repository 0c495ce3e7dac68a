/*
 * Runs one opening of the click-absorbing layer at a time. openFor covers the parent, detaches the
 * target's tip client and stores a close listener in the target's properties. A press on the layer
 * or the menu's closing leads to internClose, which releases the target at once and hides the
 * layer later, then calls onClosed once. releaseTarget undoes what openFor did to the target and
 * runs on every path that ends an opening, including the target's deletion and the destructor.
 */
#include "ui/menu/PopupCloseClickAbsorber.h"

#include "core/events/Event.h"
#include "core/events/EventFactory.h"
#include "core/util/MessageThreadCheck.h"
#include "ui/controls/TipClient.h"
#include "ui/controls/TipClientHolder.h"
#include "ui/menu/BwLookAndFeel.h"

namespace lullspan
{
namespace
{
TipClient* tipClientOf (juce::Component* c)
{
    auto* holder = dynamic_cast<TipClientHolder*> (c);
    return holder != nullptr ? holder->getTipClient() : nullptr;
}
} // namespace

PopupCloseClickAbsorber::PopupCloseClickAbsorber (const ServiceProvider& serviceProvider)
    : ServiceProviderCarrier (serviceProvider)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    setVisible (false);
}

PopupCloseClickAbsorber::~PopupCloseClickAbsorber()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    releaseTarget();
}

const juce::Identifier& PopupCloseClickAbsorber::closeListenerId() const
{
    return getServiceProvider().getService<BwLookAndFeel> (ServiceDomain::Editor)->getSettings().menuCloseListenerId;
}

void PopupCloseClickAbsorber::postEmptyTip()
{
    if (auto* events = getServiceProvider().findService<EventFactory> (ServiceDomain::Editor))
        events->post (StringEvent (EventId::Message, {}));
}

void PopupCloseClickAbsorber::openFor (juce::Component* newTarget, std::function<void()> menuClosed,
                                       std::function<void()> closed)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    releaseTarget(); // a target of an earlier opening
    menuShown = false;
    pressArmed = false;
    onClosed = std::move (closed);
    hitPredicate = nullptr;
    target = newTarget;

    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
    toFront (false);
    setVisible (true);

    if (target == nullptr)
        return;

    if (auto* tips = tipClientOf (target))
    {
        // The tip client stops receiving the target's mouse events while the menu is open;
        // releaseTarget adds it back.
        target->removeMouseListener (tips);
        postEmptyTip();
    }

    // The callbacks may outlive the layer, so they reach it only through a safe pointer.
    const juce::Component::SafePointer<PopupCloseClickAbsorber> safe (this);
    auto listener = new BwLookAndFeel::MenuCloseListener (
        [safe]
        {
            if (safe != nullptr)
                safe->menuShown = true;
        },
        [safe, onMenuClosed = std::move (menuClosed)]
        {
            if (onMenuClosed)
                onMenuClosed();
            // With a press pending on the layer, mouseUp or mouseExit closes it instead, so the
            // press that closed the menu is still absorbed.
            if (safe != nullptr && ! safe->pressArmed)
                safe->internClose();
        });
    // Stored as a var, the property holds a counted reference to the listener; removing the
    // property in releaseTarget drops it.
    target->getProperties().set (closeListenerId(), juce::var (listener));
    // Lets componentBeingDeleted release a target that is deleted while the layer is up.
    target->addComponentListener (this);
}

void PopupCloseClickAbsorber::mouseDown (const juce::MouseEvent&)
{
    // Arms also when no menu was seen showing: otherwise a layer whose menu
    // never showed would absorb every click from then on.
    pressArmed = true;
}

void PopupCloseClickAbsorber::mouseUp (const juce::MouseEvent&)
{
    if (pressArmed)
        internClose();
}

void PopupCloseClickAbsorber::mouseExit (const juce::MouseEvent&)
{
    if (pressArmed)
        internClose();
}

bool PopupCloseClickAbsorber::hitTest (int x, int y)
{
    if (! juce::Component::hitTest (x, y))
        return false;
    // Points outside the component are never absorbed; inside it, a predicate set after openFor
    // decides.
    return hitPredicate ? hitPredicate ({ x, y }) : true;
}

void PopupCloseClickAbsorber::componentBeingDeleted (juce::Component& component)
{
    if (&component == target)
        releaseTarget();
}

void PopupCloseClickAbsorber::releaseTarget()
{
    if (target == nullptr)
        return;
    // The target is cleared first, so a call that comes back here during the release returns at
    // once.
    auto* released = std::exchange (target, nullptr);
    if (auto* tips = tipClientOf (released))
    {
        postEmptyTip();
        released->addMouseListener (tips, true);
    }
    released->removeComponentListener (this);
    // Releases the close listener (its holder keeps it alive while it runs).
    released->getProperties().remove (closeListenerId());
}

void PopupCloseClickAbsorber::internClose()
{
    hitPredicate = nullptr;
    releaseTarget();
    pressArmed = false;
    // Hiding and onClosed run later from the message loop, after the current event handler has
    // returned.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<PopupCloseClickAbsorber> (this)]
                                     {
                                         if (safe == nullptr)
                                             return;
                                         safe->setBounds (0, 0, 0, 0);
                                         safe->setVisible (false);
                                         // exchange empties onClosed before the call, so it runs
                                         // at most once per opening.
                                         if (auto closed = std::exchange (safe->onClosed, nullptr))
                                             closed();
                                     });
}
} // namespace lullspan
