#pragma once

#include "core/state/descriptors/DiverseTypeDescriptor.h"
#include "core/state/dispatch/StateModelTreeLoggingRoot.h"
#include "core/state/model/StateModel.h"
#include "core/state/modifiers/DirectModifierBase.h"
#include "core/state/modifiers/ModificationValueVariant.h"
#include "core/state/modifiers/StateModelModificationModifier.h"
#include "core/state/zones/Disposer.h"

#include <memory>

namespace lullspan
{
class ActiveZoneDisposer;

// The disposer node's direct modifier: it has no value to copy; it informs
// the node's listeners and deletes a plain pointer that arrives as a value.
class ActiveZoneDisposerDirectModifier final : public DirectModifierBase<>
{
public:
    explicit ActiveZoneDisposerDirectModifier (ActiveZoneDisposer& owner) noexcept : node (owner) {}

    void copyFrom (const StateModel& source, StateUpdateContext& context) override;
    void notify (StateUpdateContext& context) override;
    void applyValue (const ModificationValueVariant& value, StateUpdateContext& context) override;
    StateModel& getModel() override;

private:
    ActiveZoneDisposer& node;
};

// The modifier a dispatcher's environment installs on the disposer node:
// disposals travel through the dispatcher's value path.
class ActiveZoneDisposerModificationModifier final
    : public StateModelModificationModifier<StateModelModifier, ActiveZoneDisposer>
{
public:
    using StateModelModificationModifier<StateModelModifier, ActiveZoneDisposer>::StateModelModificationModifier;

    void applyValue (const ModificationValueVariant& value, StateUpdateContext& context) override;

    // Hands a disposed reference to the dispatcher, moving it along where the
    // dispatcher can take it over.
    void handOver (ModificationValueVariant&& value, StateUpdateContext context);
};

// The disposer of a dispatched state copy, a state node itself (the metadata
// member "disposer"). While active, disposing of an object does not free it
// here: the reference travels as a change of this node to the same node of
// the other copy and is released there, on that domain's thread. While
// inactive it releases at once.
class ActiveZoneDisposer : public Disposer, public StateModelTreeLoggingRoot<StateModel, 0>
{
public:
    // Describes the node for documents; it has no content.
    class ActiveZoneDisposerDescriptor final : public DiverseTypeDescriptor
    {
    public:
        using ObjectType = ActiveZoneDisposer;

        static const ActiveZoneDisposerDescriptor& get();

        Instance create() const override { return makeInstance (new ActiveZoneDisposer()); }

    private:
        ActiveZoneDisposerDescriptor() : DiverseTypeDescriptor ("ActiveZoneDisposerDescriptor") {}
    };

    ActiveZoneDisposer() : direct (*this) {}
    ~ActiveZoneDisposer() override;

    bool isActive() const noexcept { return active; }
    void setActive (bool shouldBeActive) noexcept { active = shouldBeActive; }

    // Takes the reference out of the caller's variable. Active: sends it
    // through the current modifier with the node's default kind, not making
    // the state dirty and surviving root updates. Inactive: releases it now.
    void dispose (std::shared_ptr<void>& object) override;

    // Inactive: deletes the object now. Active: the object is sent as a
    // shared reference, so that it is deleted exactly once, in the receiving
    // domain (wrapping it allocates a control block on this thread).
    void dispose (Deletable* object) override;

    // As a shared reference: the text travels to the other copy and is
    // released there (moving it allocates nothing).
    void dispose (juce::String& text) override;

    StateModelModifier& getDirectModifier() override { return direct; }
    std::unique_ptr<StateModelModifier> createModificationModifier (const ModifierBinding& binding) override;
    std::unique_ptr<StateModel> clone() const override;
    const TypeDescriptor& getTypeDescriptor() const override;

    // Its subtree gets no acknowledgement bookkeeping on the audio side.
    bool wantsAudioData (int) const override { return false; }

    // The context every disposal travels with.
    StateUpdateContext disposalContext() const noexcept;

private:
    // Hands a disposed value to the other copy through the current modifier.
    void send (ModificationValueVariant&& value);

    ActiveZoneDisposerDirectModifier direct;
    bool active = false;
};
} // namespace lullspan
