/*
 * Checks leaf nodes holding one value. The direct leaf modifier stores only changed, finite
 * values, and an unchanged value informs listeners only under the load kind. Value variants apply
 * only when their alternative matches the leaf type, and replaced text goes to the disposer of the
 * leaf's zone. A bound leaf modifier forwards changes as variants or records without storing them.
 * Also covered: leaf records, cloning to a plain leaf, deletion through any base, and
 * BlockLoadStateModel, which ignores load-kind copies.
 */
#include "StateTestSupport.h"

#include "core/state/floats/FloatState.h"
#include "core/state/intbased/BoolState.h"
#include "core/state/leaves/BlockLoadStateModel.h"
#include "core/state/leaves/SimpleStateModelModification.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace lullspan::test::SimpleStateModelTest
{
namespace
{
TEST (DirectLeafModifier, UnchangedValueInformsNobodyUnlessLoading)
{
    SimpleStateModel<int> leaf (4);
    RecordingListener listener;
    leaf.addListener (&listener);

    // An unchanged value under the default context calls no listener.
    leaf.setValue (4);
    EXPECT_EQ (listener.count(), 0);

    StateUpdateContext load (StateUpdateContext::loadKind);
    // Under the load kind, even the unchanged 4 notifies.
    leaf.getLeafModifier().set (4, load);
    ASSERT_EQ (listener.count(), 1);
    EXPECT_EQ (listener.lastContext().getKind(), StateUpdateContext::loadKind);

    leaf.setValue (5);
    EXPECT_EQ (listener.count(), 2);
    // setValue without a context arrives as the node's default, the local kind.
    EXPECT_EQ (listener.lastContext().getKind(), StateUpdateContext::localKind);
}

TEST (DirectLeafModifier, CallersContextIsLeftAsItWas)
{
    SimpleStateModel<int> leaf;
    StateUpdateContext context;
    // The direct modifier leaves the caller's context unset; a bound modifier resolves it in
    // place, as checked further down.
    leaf.getLeafModifier().set (3, context);
    EXPECT_EQ (context.getKind(), StateUpdateContext::unsetKind);
    EXPECT_EQ (leaf.getValue(), 3);
}

TEST (DirectLeafModifier, NonFiniteFloatsAreNeverStored)
{
    SimpleStateModel<float> leaf (0.25f);
    RecordingListener listener;
    leaf.addListener (&listener);

    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity() })
    {
        // NaN and both infinities are rejected on every path (setValue, set and applyValue), even
        // under the load kind that otherwise notifies unchanged values.
        leaf.setValue (bad);
        StateUpdateContext load (StateUpdateContext::loadKind);
        leaf.getLeafModifier().set (bad, load);
        leaf.getDirectModifier().applyValue (ModificationValueVariant (bad), load);
    }

    EXPECT_EQ (leaf.getValue(), 0.25f);
    EXPECT_EQ (listener.count(), 0);
}

TEST (DirectLeafModifier, ApplyValueReadsOnlyTheLeafsAlternative)
{
    SimpleStateModel<bool> flag;
    SimpleStateModel<float> level;
    StateUpdateContext context;

    // A bool leaf reads the int alternative, and 2, being nonzero, makes it true.
    flag.getDirectModifier().applyValue (ModificationValueVariant (2), context);
    EXPECT_TRUE (flag.getValue());
    flag.getDirectModifier().applyValue (ModificationValueVariant (0.0f), context); // not its alternative
    EXPECT_TRUE (flag.getValue());

    level.getDirectModifier().applyValue (ModificationValueVariant (0.75f), context);
    EXPECT_EQ (level.getValue(), 0.75f);
    // A float leaf ignores an int variant, so the 0.75 stays.
    level.getDirectModifier().applyValue (ModificationValueVariant (1), context);
    EXPECT_EQ (level.getValue(), 0.75f);

    SimpleStateModel<juce::String> text ("kept");
    text.getDirectModifier().applyValue (ModificationValueVariant (1), context);
    EXPECT_EQ (text.getValue(), "kept");
}

TEST (DirectLeafModifier, CopyFromTakesAnotherLeafsValueByTheSetRule)
{
    SimpleStateModel<juce::String> target ("a"), source ("b");
    SimpleStateModel<int> otherType (9);
    RecordingListener listener;
    target.addListener (&listener);

    StateUpdateContext context;
    // Copying from a leaf of another value type is ignored and notifies nobody.
    target.getDirectModifier().copyFrom (otherType, context);
    EXPECT_EQ (target.getValue(), "a");
    EXPECT_EQ (listener.count(), 0);

    // From a leaf of the same type the copy follows the set rule: the value changes and one
    // notification goes out.
    target.getDirectModifier().copyFrom (source, context);
    EXPECT_EQ (target.getValue(), "b");
    EXPECT_EQ (listener.count(), 1);
}

TEST (DirectLeafModifier, AReplacedTextGoesToTheDisposerOfTheLeafsZone)
{
    // A dispatched copy's zone whose disposer keeps what it is given, as the
    // audio copy's sends it to the message thread.
    struct KeepingZone : ZoneContext, Disposer
    {
        int getKind() const override { return StateUpdateContext::audioKind; }
        Disposer& getDisposer() override { return *this; }
        void dispose (std::shared_ptr<void>&) override {}
        void dispose (Deletable*) override {}
        void dispose (juce::String& text) override { texts.push_back (std::exchange (text, {})); }
        std::vector<juce::String> texts;
    };
    struct ZonedReceiver : RecordingReceiver
    {
        ZoneContext& getZoneContext() override { return keeping; }
        KeepingZone keeping;
    };

    SimpleStateModel<juce::String> leaf;
    auto receiver = std::make_shared<ZonedReceiver>();
    ModifierBinding binding;
    binding.receiver = receiver;
    leaf.installModifier (leaf.createModificationModifier (binding));

    // The empty text all strings share is not handed on; every other one is,
    // with its characters, whichever way the leaf takes the new value.
    StateUpdateContext load (StateUpdateContext::loadKind);
    SimpleStateModel<juce::String> loaded ("from a document");
    // The leaf started empty, so the text replaced here is the shared empty one and nothing
    // reaches the disposer.
    leaf.getDirectModifier().copyFrom (loaded, load);
    EXPECT_TRUE (receiver->keeping.texts.empty());
    // The loaded buffer's address lets the next step show the disposer receives that very buffer
    // rather than a copy of it.
    const auto* characters = leaf.getValue().getCharPointer().getAddress();

    SimpleStateModelModification<juce::String> record (leaf.getNodeIndex(), "renamed");
    // Applying a record replaces the loaded text, and its buffer is handed to the zone's disposer.
    record.apply (leaf.getDirectModifier(), load);
    ASSERT_EQ (receiver->keeping.texts.size(), 1u);
    EXPECT_EQ (receiver->keeping.texts[0].getCharPointer().getAddress(), characters);
    EXPECT_EQ (leaf.getValue(), "renamed");

    // Loading the same text again stores it again and hands the old one on.
    leaf.getDirectModifier().copyFrom (loaded, load);
    ASSERT_EQ (receiver->keeping.texts.size(), 2u);
    EXPECT_EQ (receiver->keeping.texts[1], "renamed");
}

TEST (LeafModificationModifier, ValueChangesTravelAsVariantsAndUnchangedOnesNotAtAll)
{
    SimpleStateModel<int> leaf (2);
    leaf.setNodeIndex (5);
    auto receiver = attachReceiver (leaf);

    StateUpdateContext load (StateUpdateContext::loadKind);
    leaf.getLeafModifier().set (2, load); // unchanged: nothing, even when loading
    EXPECT_TRUE (receiver->received.empty());

    StateUpdateContext context;
    // A changed value goes to the receiver as an int variant instead of being stored.
    leaf.getLeafModifier().set (8, context);
    ASSERT_EQ (receiver->received.size(), 1u);
    EXPECT_EQ (receiver->received[0].path, "value");
    EXPECT_EQ (receiver->received[0].value.getInt(), 8);
    EXPECT_EQ (context.getKind(), StateUpdateContext::messageKind); // the caller's context is updated
    EXPECT_EQ (leaf.getValue(), 2);                                 // nothing applied by the modifier

    receiver->applies = true;
    leaf.setValue (9);
    // With applies set on the receiver, the change does end up stored.
    EXPECT_EQ (leaf.getValue(), 9);
}

TEST (LeafModificationModifier, MakesRecordsForUndo)
{
    SimpleStateModel<bool> flag;
    flag.setNodeIndex (4);
    attachReceiver (flag);

    auto record = std::dynamic_pointer_cast<SimpleStateModelModification<bool>> (
        flag.getModifier().createModification (ModificationValueVariant (2)));
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record->getNodeIndex(), 4);
    EXPECT_TRUE (record->getValue());

    // A float variant yields no record for a bool leaf.
    EXPECT_EQ (flag.getModifier().createModification (ModificationValueVariant (0.5f)), nullptr);

    // With no argument the record snapshots the current value, false by default.
    auto snapshot = std::dynamic_pointer_cast<SimpleStateModelModification<bool>> (flag.getModifier().createModification());
    ASSERT_NE (snapshot, nullptr);
    EXPECT_FALSE (snapshot->getValue());
}

TEST (LeafModificationModifier, TextChangesTravelAsNewAndOldRecords)
{
    SimpleStateModel<juce::String> name ("old");
    name.setNodeIndex (2);
    auto receiver = attachReceiver (name, true);

    // Text changes go by the record path rather than as variants; because attachReceiver got true,
    // the old text travels as the previous record.
    name.setValue ("new");

    ASSERT_EQ (receiver->received.size(), 1u);
    const auto& r = receiver->received[0];
    EXPECT_EQ (r.path, "record");
    auto record = std::dynamic_pointer_cast<SimpleStateModelModification<juce::String>> (r.record);
    auto previous = std::dynamic_pointer_cast<SimpleStateModelModification<juce::String>> (r.previous);
    ASSERT_NE (record, nullptr);
    ASSERT_NE (previous, nullptr);
    EXPECT_EQ (record->getValue(), "new");
    EXPECT_EQ (record->getNodeIndex(), 2);
    EXPECT_EQ (previous->getValue(), "old");
    // A text leaf makes no record from an int variant.
    EXPECT_EQ (name.getModifier().createModification (ModificationValueVariant (1)), nullptr);
}

TEST (LeafRecord, AppliesThroughAModifierOfItsOwnTypeOnly)
{
    SimpleStateModel<int> leaf;
    SimpleStateModel<float> other;
    SimpleStateModelModification<int> record (0, 12);
    StateUpdateContext context (StateUpdateContext::hostParameterKind);
    RecordingListener listener;
    leaf.addListener (&listener);

    // An int record applied through a float leaf's modifier does nothing, so the float stays 0.
    record.apply (other.getDirectModifier(), context);
    EXPECT_EQ (other.getValue(), 0.0f);

    record.apply (leaf.getDirectModifier(), context);
    EXPECT_EQ (leaf.getValue(), 12);
    // Applying the record passes the caller's host-parameter kind through to listeners.
    EXPECT_EQ (listener.lastContext().getKind(), StateUpdateContext::hostParameterKind);
}

TEST (SimpleStateModel, CloneIsAPlainLeafWithTheValueOnly)
{
    FloatState state (0.643f);
    state.setValue (0.3f);
    state.setNodeIndex (7);
    state.setName ("smooth");
    RecordingListener listener;
    state.addListener (&listener);

    // The clone is a plain SimpleStateModel<float> carrying only the value. It has node index -1
    // (free-standing), no name and no listeners, and is neither a FloatState nor a ValueAdapter.
    auto copy = state.clone();
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (dynamic_cast<FloatState*> (copy.get()), nullptr);
    EXPECT_EQ (dynamic_cast<ValueAdapter*> (copy.get()), nullptr);
    auto* leaf = dynamic_cast<SimpleStateModel<float>*> (copy.get());
    ASSERT_NE (leaf, nullptr);
    EXPECT_EQ (leaf->getValue(), 0.3f);
    EXPECT_EQ (leaf->getNodeIndex(), -1);
    EXPECT_TRUE (leaf->getName().isEmpty());
    EXPECT_EQ (leaf->getListenerCount(), 0);
}

TEST (SimpleStateModel, DeletingThroughAnyBaseDestroysTheWholeState)
{
    auto receiver = std::make_shared<RecordingReceiver>();
    ModifierBinding binding;
    binding.receiver = receiver;

    StateModel* asNode = new FloatState (0.5f);
    asNode->installModifier (asNode->createModificationModifier (binding));
    // Deleting through StateModel runs the full FloatState destructor, which releases the
    // installed modifier's hold on the receiver.
    delete asNode;

    Deletable* asDeletable = new BoolState (true);
    delete asDeletable;

    ValueAdapter* asAdapter = new FloatState (0.5f);
    auto* node = &asAdapter->getStateModel();
    node->installModifier (node->createModificationModifier (binding));
    // The three owners are the test, the binding and the modifier installed through asAdapter; the
    // first modifier has already gone with its node.
    EXPECT_EQ (receiver.use_count(), 3);
    delete asAdapter;

    binding.receiver.reset();
    // Only the test's reference is left.
    EXPECT_EQ (receiver.use_count(), 1); // both installed modifiers went with their states
}

TEST (BlockLoadStateModel, IgnoresLoadsAndCopiesOtherwise)
{
    BlockLoadStateModel<BoolState> editorOpen (false);
    SimpleStateModel<bool> loaded (true);
    RecordingListener listener;
    editorOpen.addListener (&listener);

    StateUpdateContext load (StateUpdateContext::loadKind);
    // A load-kind copy is ignored entirely, with no change and no notification.
    editorOpen.getModifier().copyFrom (loaded, load);
    EXPECT_FALSE (editorOpen.getValue());
    EXPECT_EQ (listener.count(), 0);

    StateUpdateContext other (StateUpdateContext::messageKind);
    // Any other kind copies by the usual leaf rule and notifies.
    editorOpen.getModifier().copyFrom (loaded, other);
    EXPECT_TRUE (editorOpen.getValue());
    EXPECT_EQ (listener.count(), 1);

    editorOpen.getModifier().copyFrom (loaded, other); // unchanged
    EXPECT_EQ (listener.count(), 1);

    // Direct sets still work; clones are plain bool leaves.
    editorOpen.setIndex (0, {});
    EXPECT_FALSE (editorOpen.getValue());
    EXPECT_NE (dynamic_cast<SimpleStateModel<bool>*> (editorOpen.clone().get()), nullptr);
}
} // namespace
} // namespace lullspan::test::SimpleStateModelTest
