/*
 * Checks the modification modifier a node gets once a receiver is bound. Copies, notifications and
 * forwarded records go to the receiver with a resolved context instead of changing the node, while
 * the direct modifier is what really changes state. It also checks how a binding's data, dirty
 * flag and receiver lifetime travel with the modifier, and which zone context the direct modifier
 * reports. The last tests cover the value variant and the local disposer used to carry and release
 * values.
 */
#include "StateTestSupport.h"

#include <gtest/gtest.h>

namespace lullspan::test::ModifierTest
{
namespace
{
TEST (ModificationModifier, WholeNodeCopyBecomesARecordAndChangesNothingItself)
{
    TestItem target, source;
    source.title.setValue ("new");
    target.setNodeIndex (3);
    auto receiver = attachReceiver (target);

    StateUpdateContext context;
    // The installed modifier leaves the target as it was. The receiver gets one whole-node record
    // stamped with the target's node index 3, and no previous record, unlike the next test where
    // attachReceiver is given true.
    target.getModifier().copyFrom (source, context);

    ASSERT_EQ (receiver->received.size(), 1u);
    const auto& r = receiver->received[0];
    EXPECT_EQ (r.path, "record");
    // The caller passed an unset context, but the receiver sees it resolved to the message kind.
    EXPECT_EQ (r.context.getKind(), StateUpdateContext::messageKind);
    EXPECT_EQ (context.getKind(), StateUpdateContext::unsetKind); // the caller's copy is untouched
    EXPECT_EQ (r.previous, nullptr);
    ASSERT_NE (r.record, nullptr);
    EXPECT_EQ (r.record->getNodeIndex(), 3);
    EXPECT_TRUE (target.title.getValue().isEmpty());

    // Applying the record through the direct modifier makes the copy.
    StateUpdateContext apply = r.context;
    r.record->apply (target.getDirectModifier(), apply);
    EXPECT_EQ (target.title.getValue(), "new");
}

TEST (ModificationModifier, KeepingPreviousValuesAlsoRecordsTheCurrentNode)
{
    TestItem target, source;
    target.title.setValue ("old");
    source.title.setValue ("new");
    auto receiver = attachReceiver (target, true);

    StateUpdateContext context;
    target.getModifier().copyFrom (source, context);

    ASSERT_EQ (receiver->received.size(), 1u);
    // With previous values kept, the previous record is a full-state record holding a snapshot
    // taken before the copy, so it still reads "old".
    auto previous = std::dynamic_pointer_cast<FullStateModelModification> (receiver->received[0].previous);
    ASSERT_NE (previous, nullptr);
    const auto* snapshot = dynamic_cast<const TestItem*> (previous->getState());
    ASSERT_NE (snapshot, nullptr);
    EXPECT_EQ (snapshot->title.getValue(), "old");
}

TEST (ModificationModifier, NotificationGetsTheDefaultKindButForwardedRecordsKeepTheirs)
{
    SimpleStateModel<int> node;
    auto receiver = attachReceiver (node, false, StateUpdateContext::audioKind);

    StateUpdateContext unset (StateUpdateContext::unsetKind, StateUpdateContext::gestureBegin);
    // The low byte of getKindAndSignal is the kind and the next byte the signal. An unset kind
    // therefore arrives as 0x0102: kind 2, the audio default given to attachReceiver, with
    // gestureBegin as signal 1.
    node.getModifier().notify (unset);

    auto record = std::make_shared<FullStateModelModification> (0, nullptr);
    StateUpdateContext arriving (StateUpdateContext::messageKind, StateUpdateContext::acknowledgement);
    node.getModifier().applyModification (record, arriving);

    ASSERT_EQ (receiver->received.size(), 2u);
    EXPECT_EQ (receiver->received[0].path, "notification");
    EXPECT_EQ (receiver->received[0].context.getKindAndSignal(), 0x0102);
    EXPECT_EQ (receiver->received[1].path, "record");
    // A forwarded record already has the message kind, so it keeps kind 3 and acknowledgement
    // signal 5 instead of taking the default.
    EXPECT_EQ (receiver->received[1].context.getKindAndSignal(), 0x0503);
    // The very record object passed in is forwarded, not a new one.
    EXPECT_EQ (receiver->received[1].record, record);
}

TEST (ModificationModifier, ZoneOfTheDirectModifierFollowsTheInstalledModifier)
{
    SimpleStateModel<int> node;
    // With no modifier installed, the direct modifier reports the shared local zone, whose kind is
    // 1.
    EXPECT_EQ (&node.getDirectModifier().getZoneContext(), &LocalZoneContext::get());
    EXPECT_EQ (node.getDirectModifier().getZoneContext().getKind(), 1);

    auto receiver = attachReceiver (node);
    // Once bound, the direct and the installed modifier both report the receiver's zone.
    EXPECT_EQ (&node.getDirectModifier().getZoneContext(), &receiver->zone);
    EXPECT_EQ (&node.getModifier().getZoneContext(), &receiver->zone);

    // Installing null puts the direct modifier back and with it the local zone.
    node.installModifier (nullptr);
    EXPECT_EQ (&node.getModifier(), &node.getDirectModifier());
    EXPECT_EQ (&node.getDirectModifier().getZoneContext(), &LocalZoneContext::get());
}

TEST (ModificationModifier, CarriesTheBindingsDataAndFlags)
{
    struct Data : StateModelModifier::Data
    {
    };
    SimpleStateModel<int> node;
    ModifierBinding binding;
    binding.receiver = std::make_shared<RecordingReceiver>();
    binding.data = std::make_shared<Data>();
    binding.marksDirty = false;
    // createModificationModifier only builds the modifier; nothing is installed on the node here.
    auto modifier = node.createModificationModifier (binding);

    EXPECT_EQ (modifier->getData(), binding.data.get());
    EXPECT_EQ (modifier->getSharedData(), binding.data);
    EXPECT_FALSE (modifier->marksDirty());
    EXPECT_EQ (&modifier->getModel(), &node);

    // Direct modifiers carry none of it.
    EXPECT_EQ (node.getDirectModifier().getData(), nullptr);
    EXPECT_TRUE (node.getDirectModifier().marksDirty());
    // A direct modifier makes no record, where a bound one does.
    EXPECT_EQ (node.getDirectModifier().createModification(), nullptr);
}

TEST (ModificationModifier, ReleasedWithItsNode)
{
    auto receiver = std::make_shared<RecordingReceiver>();
    {
        SimpleStateModel<int> node;
        ModifierBinding binding;
        binding.receiver = receiver;
        node.installModifier (node.createModificationModifier (binding));
        EXPECT_EQ (receiver.use_count(), 3); // here, in the binding and in the modifier
    }
    // Destroying the node released both its installed modifier and the binding, leaving only the
    // test's own reference.
    EXPECT_EQ (receiver.use_count(), 1);
}

TEST (ModificationModifier, LeafRefusesAModifierOfAnotherValueType)
{
    SimpleStateModel<int> node;
    SimpleStateModel<float> other;
    ModifierBinding binding;
    binding.receiver = std::make_shared<RecordingReceiver>();
    // installModifier returns false for a modifier built by a float leaf and keeps the direct
    // modifier in place.
    EXPECT_FALSE (node.installModifier (other.createModificationModifier (binding)));
    EXPECT_EQ (&node.getModifier(), &node.getDirectModifier());
}

TEST (ModificationValueVariant, HoldsOneAlternativeAtATime)
{
    ModificationValueVariant v;
    EXPECT_EQ (v.index(), ModificationValueVariant::emptyAlternative);

    v.setInt (7);
    EXPECT_EQ (v.getInt(), 7);
    // Each getter returns an optional that is empty whenever another alternative is held.
    EXPECT_FALSE (v.getFloat().has_value());

    v.setFloat (0.5f);
    EXPECT_EQ (v.index(), ModificationValueVariant::floatAlternative);
    EXPECT_FALSE (v.getInt().has_value());
    EXPECT_EQ (v.getFloat(), 0.5f);

    v.reset();
    // After reset the index is noValue.
    EXPECT_EQ (v.index(), ModificationValueVariant::noValue);
    EXPECT_FALSE (v.getFloat().has_value());
}

TEST (ModificationValueVariant, SharedReferenceIsReleasedExactlyOnce)
{
    auto object = std::make_shared<int> (5);
    // Holding the shared_ptr<void> adds one owner, and each copy adds one more that its
    // destruction gives back.
    ModificationValueVariant v { std::shared_ptr<void> (object) };
    EXPECT_EQ (object.use_count(), 2);
    {
        ModificationValueVariant copy = v;
        EXPECT_EQ (object.use_count(), 3);
    }
    EXPECT_EQ (object.use_count(), 2);
    v.reset();
    EXPECT_EQ (object.use_count(), 1);
    // A second reset does nothing, so the reference is released only once.
    v.reset();
    EXPECT_EQ (object.use_count(), 1);

    // Assigning another alternative also releases it.
    v.setShared (object);
    v.setInt (1);
    EXPECT_EQ (object.use_count(), 1);
}

TEST (ModificationValueVariant, PlainPointerIsNeverDeleted)
{
    struct Tracked : Deletable
    {
        explicit Tracked (bool& flag) : deleted (flag) {}
        ~Tracked() override { deleted = true; }
        bool& deleted;
    };
    bool deleted = false;
    auto object = std::make_unique<Tracked> (deleted);
    {
        // A raw Deletable is held without ownership: reset just clears it, and the object outlives
        // the variant.
        ModificationValueVariant v (static_cast<Deletable*> (object.get()));
        EXPECT_EQ (v.getPointer(), object.get());
        v.reset();
        EXPECT_EQ (v.getPointer(), nullptr);
    }
    EXPECT_FALSE (deleted);
}

TEST (LocalZoneDisposer, ReleasesAtOnce)
{
    auto object = std::make_shared<int> (1);
    std::weak_ptr<int> watch = object;
    std::shared_ptr<void> reference = std::move (object);
    // The local disposer releases the reference at once and nulls the caller's pointer, so the
    // weak watch expires immediately.
    LocalZoneDisposer::get().dispose (reference);
    EXPECT_EQ (reference, nullptr);
    EXPECT_TRUE (watch.expired());

    struct Tracked : Deletable
    {
        explicit Tracked (bool& flag) : deleted (flag) {}
        ~Tracked() override { deleted = true; }
        bool& deleted;
    };
    bool deleted = false;
    // A raw Deletable is deleted on the spot; a null pointer is accepted too.
    LocalZoneDisposer::get().dispose (new Tracked (deleted));
    LocalZoneDisposer::get().dispose (static_cast<Deletable*> (nullptr));
    EXPECT_TRUE (deleted);
}
} // namespace
} // namespace lullspan::test::ModifierTest
