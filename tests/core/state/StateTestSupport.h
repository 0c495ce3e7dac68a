/*
 * Shared fixtures for the state model tests. RecordingListener logs each notification it gets, and
 * RecordingReceiver logs what a modification modifier sends it, changing the model only when asked
 * to. attachReceiver puts a RecordingReceiver into a ModifierBinding, installs the modifier made
 * from that binding on the node, and returns the receiver so a test can inspect what changes
 * through the node's modifier produced. TestItem and TestHolder are complex nodes with static
 * descriptors; a TestHolder and its nested TestItem make a tree of seven nodes that tests use to
 * check numbering and walk order.
 */
#pragma once

#include "core/state/descriptors/ComplexStateModelDescriptor.h"
#include "core/state/descriptors/VersionedTypeDescriptorBuilder.h"
#include "core/state/leaves/SimpleStateModel.h"
#include "core/state/model/ComplexStateModel.h"
#include "core/state/modifiers/ModificationValueVariant.h"
#include "core/state/modifiers/StateModelModification.h"
#include "core/state/modifiers/StateModelModificationReceiver.h"
#include "core/state/modifiers/StateModelModifier.h"
#include "core/state/zones/LocalZone.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lullspan::test
{
// Records every notification of the nodes it is attached to.
struct RecordingListener : StateModel::Listener
{
    // One notification: the context it carried and the node that raised it, kept as a raw pointer
    // that is only valid while that node lives.
    struct Call
    {
        StateUpdateContext context;
        StateModel* node;
    };

    // Several listeners can share one journal vector and write their names into it in the order
    // they are notified. The journal is not owned and must outlive the listener. shouldAutoDelete
    // goes unchanged to the base Listener.
    explicit RecordingListener (std::string listenerName = {}, std::vector<std::string>* sharedJournal = nullptr,
                                bool shouldAutoDelete = false)
        : StateModel::Listener (shouldAutoDelete), name (std::move (listenerName)), journal (sharedJournal)
    {
    }

    ~RecordingListener() override
    {
        // Lets a test see whether and when this listener was destroyed.
        if (onDestroyed)
            onDestroyed();
    }

    void stateChanged (StateUpdateContext context, StateModel& node) override
    {
        // The call is recorded before the journal entry and the onCall hook, so onCall already
        // finds this call in calls and count().
        calls.push_back ({ context, &node });
        if (journal != nullptr)
            journal->push_back (name);
        if (onCall)
            onCall();
    }

    int count() const { return static_cast<int> (calls.size()); }
    // Needs at least one recorded call, because back() on an empty vector is undefined.
    StateUpdateContext lastContext() const { return calls.back().context; }

    std::string name;
    std::vector<std::string>* journal;
    std::vector<Call> calls;
    std::function<void()> onCall;
    std::function<void()> onDestroyed;
};

// A dispatcher stand-in that records what modification modifiers hand it,
// and applies nothing unless told to.
struct RecordingReceiver : StateModelModificationReceiver
{
    // One entry per receive call. path says which entry point ran ("record", "value" or
    // "notification"), and only the fields that call carries are filled; the rest keep their
    // defaults.
    struct Received
    {
        std::string path;
        StateUpdateContext context;
        StateModelModifier* modifier = nullptr;
        std::shared_ptr<StateModelModification> record;
        std::shared_ptr<StateModelModification> previous;
        ModificationValueVariant value;
    };

    void receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                              std::shared_ptr<StateModelModification> record,
                              std::shared_ptr<StateModelModification> previous) override
    {
        received.push_back ({ "record", context, &modifier, record, previous, {} });
        // With applies set and a non-null record, the record goes to the model's direct modifier,
        // not to the installed modifier that called this function.
        if (applies && record != nullptr)
            record->apply (modifier.getModel().getDirectModifier(), context);
    }

    void receiveValue (StateUpdateContext context, StateModelModifier& modifier,
                       const ModificationValueVariant& value) override
    {
        // The value is copied into the entry, so the test can read it after the caller's variable
        // is gone.
        received.push_back ({ "value", context, &modifier, {}, {}, value });
        if (applies)
            modifier.getModel().getDirectModifier().applyValue (value, context);
    }

    void receiveNotification (StateUpdateContext context, StateModelModifier& modifier) override
    {
        received.push_back ({ "notification", context, &modifier, {}, {}, {} });
        if (applies)
            modifier.getModel().getDirectModifier().notify (context);
    }

    ZoneContext& getZoneContext() override { return zone; }

    // Fixed zone context: getKind always returns 3, and getDisposer always returns the shared
    // LocalZoneDisposer instance.
    struct Zone : ZoneContext
    {
        int getKind() const override { return 3; }
        Disposer& getDisposer() override { return LocalZoneDisposer::get(); }
    };

    Zone zone;
    // False by default, so the receiver only logs and the model keeps its old value. Set it to
    // true to have each entry point pass its data on to the direct modifier.
    bool applies = false;
    std::vector<Received> received;
};

// Installs a modification modifier bound to a recording receiver.
inline std::shared_ptr<RecordingReceiver> attachReceiver (StateModel& node, bool recordsPrevious = false,
                                                          std::uint8_t kind = StateUpdateContext::messageKind)
{
    auto receiver = std::make_shared<RecordingReceiver>();
    ModifierBinding binding;
    binding.receiver = receiver;
    // Must be set before createModificationModifier on the next line, which builds the modifier
    // from this binding.
    binding.recordsPrevious = recordsPrevious;
    node.installModifier (node.createModificationModifier (binding));
    // Sets the kind of update the node uses by default; messageKind unless the caller passes
    // another.
    node.setDefaultKind (kind);
    return receiver;
}

// A complex node with three leaves.
struct TestItem : ComplexStateModel
{
    // Declaration order matches the descriptor's member order, and that order is the walk order
    // used to number nodes.
    SimpleStateModel<bool> active;
    SimpleStateModel<juce::String> title;
    SimpleStateModel<float> level;

    const TypeDescriptor& getTypeDescriptor() const override { return descriptor(); }
    std::unique_ptr<ComplexStateModel> createNew() const override { return std::make_unique<TestItem>(); }

    static const TypeDescriptor& descriptor()
    {
        // A function-local static, so it is built once, on the first call, and then shared.
        // Version "1" is the only version, so it is also the current one.
        static const auto d = VersionedTypeDescriptorBuilder<TestItem, ComplexStateModelDescriptor<TestItem>> ("TestItem")
                                  .member ("active", &TestItem::active, SimpleStateModelDescriptor<bool, bool>::get())
                                  .member ("title", &TestItem::title, SimpleStateModelDescriptor<juce::String, juce::String>::get())
                                  .member ("level", &TestItem::level, SimpleStateModelDescriptor<float, float>::get())
                                  .version ("1")
                                  .build();
        return *d;
    }
};

// A complex node that cannot make instances of itself, holding a nested
// complex node between two leaves.
struct TestHolder : ComplexStateModel
{
    SimpleStateModel<int> count;
    // A full TestItem sits between the two leaves, so its three leaves are numbered after count
    // and before flag.
    TestItem item;
    SimpleStateModel<bool> flag;

    const TypeDescriptor& getTypeDescriptor() const override { return descriptor(); }
    std::unique_ptr<ComplexStateModel> createNew() const override { return nullptr; }

    static const TypeDescriptor& descriptor()
    {
        // Built without versions, so this type shows "-" where a version would go in its
        // signature. The item member reuses TestItem's shared descriptor.
        static const auto d = ClassDescriptorBuilder<TestHolder, ComplexStateModelDescriptor<TestHolder>> ("TestHolder")
                                  .member ("count", &TestHolder::count, SimpleStateModelDescriptor<int, int>::get())
                                  .member ("item", &TestHolder::item, TestItem::descriptor())
                                  .member ("flag", &TestHolder::flag, SimpleStateModelDescriptor<bool, bool>::get())
                                  .build();
        return *d;
    }
};
} // namespace lullspan::test
