/*
 * Implements the disposer node of a dispatched copy and its two modifiers. While active, a
 * disposal is wrapped in a ModificationValueVariant and sent through whichever modifier is
 * installed. A modification modifier passes it to its receiver, moving it along when the receiver
 * is a DisposalReceiver. Any other modifier gets it through applyValue; the direct modifier then
 * deletes a plain pointer in place. While inactive, objects are released on the calling thread.
 */
#include "core/state/zones/ActiveZoneDisposer.h"

#include "core/state/modifiers/StateModelModificationReceiver.h"
#include "core/state/zones/DisposalReceiver.h"

namespace lullspan
{
void ActiveZoneDisposerDirectModifier::copyFrom (const StateModel&, StateUpdateContext& context)
{
    // The node has no content, so a copy only informs listeners.
    notify (context);
}

void ActiveZoneDisposerDirectModifier::notify (StateUpdateContext& context)
{
    // The context is rewritten through the node's withDefaultKind before listeners see it, and the
    // caller also sees the rewritten context.
    context = node.withDefaultKind (context);
    node.notifyListeners (context);
}

void ActiveZoneDisposerDirectModifier::applyValue (const ModificationValueVariant& value, StateUpdateContext&)
{
    // A shared reference is released by whoever holds the variant.
    if (auto* object = value.getPointer())
        delete object;
}

StateModel& ActiveZoneDisposerDirectModifier::getModel()
{
    return node;
}

//==============================================================================
void ActiveZoneDisposerModificationModifier::applyValue (const ModificationValueVariant& value,
                                                         StateUpdateContext& context)
{
    getReceiver().receiveValue (context, *this, value);
}

void ActiveZoneDisposerModificationModifier::handOver (ModificationValueVariant&& value, StateUpdateContext context)
{
    // A DisposalReceiver takes the reference over by move, so this side keeps no copy; any other
    // receiver gets the value by reference.
    if (auto* takingReceiver = dynamic_cast<DisposalReceiver*> (&getReceiver()))
        takingReceiver->receiveDisposal (context, *this, std::move (value));
    else
        getReceiver().receiveValue (context, *this, value);
}

//==============================================================================
const ActiveZoneDisposer::ActiveZoneDisposerDescriptor& ActiveZoneDisposer::ActiveZoneDisposerDescriptor::get()
{
    static const ActiveZoneDisposerDescriptor instance;
    return instance;
}

ActiveZoneDisposer::~ActiveZoneDisposer()
{
    releaseInstalledModifier();
}

StateUpdateContext ActiveZoneDisposer::disposalContext() const noexcept
{
    // Disposals neither mark the state dirty nor are dropped as stale after a root update changes
    // the generation.
    return StateUpdateContext (getDefaultKind(), StateUpdateContext::noSignal,
                               StateUpdateContext::notDirtyingFlag | StateUpdateContext::acrossGenerationsFlag);
}

void ActiveZoneDisposer::dispose (std::shared_ptr<void>& object)
{
    // Moving first empties the caller's variable on every path; when inactive or null, the local
    // releases the reference as this call returns.
    auto taken = std::move (object);
    object.reset();
    if (! active || taken == nullptr)
        return; // released here, now

    send (ModificationValueVariant (std::move (taken)));
}

void ActiveZoneDisposer::dispose (juce::String& text)
{
    // When inactive, the local's destructor releases the characters on this thread.
    auto taken = std::move (text);
    if (! active)
        return; // released here, now

    ModificationValueVariant value;
    value.setText (std::move (taken));
    send (std::move (value));
}

void ActiveZoneDisposer::send (ModificationValueVariant&& value)
{
    StateModelModifier& current = getModifier();
    // A modification modifier takes the value by move through handOver; any other modifier, such
    // as the direct one, gets it by const reference through applyValue.
    if (auto* modificationModifier = dynamic_cast<ActiveZoneDisposerModificationModifier*> (&current))
    {
        modificationModifier->handOver (std::move (value), disposalContext());
    }
    else
    {
        auto context = disposalContext();
        current.applyValue (value, context);
    }
}

void ActiveZoneDisposer::dispose (Deletable* object)
{
    if (object == nullptr)
        return;
    if (! active)
    {
        delete object;
        return;
    }

    // The object gets a shared owner, so the release in the receiving domain deletes it.
    std::shared_ptr<void> shared = std::shared_ptr<Deletable> (object);
    dispose (shared);
}

std::unique_ptr<StateModelModifier> ActiveZoneDisposer::createModificationModifier (const ModifierBinding& binding)
{
    return std::make_unique<ActiveZoneDisposerModificationModifier> (*this, binding);
}

std::unique_ptr<StateModel> ActiveZoneDisposer::clone() const
{
    // The clone copies only the active flag.
    auto copy = std::make_unique<ActiveZoneDisposer>();
    copy->setActive (active);
    return copy;
}

const TypeDescriptor& ActiveZoneDisposer::getTypeDescriptor() const
{
    return ActiveZoneDisposerDescriptor::get();
}
} // namespace lullspan
