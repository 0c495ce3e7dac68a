/*
 * Tests ComplexStateModel against the class descriptions from StateTestSupport. Member lookup
 * follows the order the descriptor lists, accept walks the nodes depth first, and index ranges
 * span a node's subtree. Clones copy values but not node index, name or default kind. The direct
 * modifier copies member by member, informing member listeners before the node's own listener.
 * NamingVisitor records the walk and numbers nodes, and ShortItem describes fewer members than it
 * has fields, to test copies between unequal member counts.
 */
#include "StateTestSupport.h"

#include "core/state/descriptors/VariableDescriptor.h"
#include "core/state/model/StateModelVisitor.h"

#include <gtest/gtest.h>

namespace lullspan::test::ComplexStateModelTest
{
namespace
{
// Numbers each entered node from 1 in walk order and records the names of entered and left nodes.
// It checks that each member descriptor carries the name the node is entered under; descend
// decides whether the walk goes into a node's members.
struct NamingVisitor : StateModelVisitor
{
    bool enter (StateModel& node, const juce::String& name, const VariableDescriptor* member) override
    {
        node.setNodeIndex (next++);
        entered.push_back (name.toStdString());
        EXPECT_TRUE (member != nullptr && member->getName() == name);
        // Returning false makes accept skip this node's members but still call leave for it, as
        // the shallow walk below shows.
        return descend;
    }

    void leave (StateModel&, const juce::String& name, const VariableDescriptor*) override
    {
        left.push_back (name.toStdString());
    }

    int next = 1;
    bool descend = true;
    std::vector<std::string> entered, left;
};

// A complex node whose description lists only its first member.
struct ShortItem : ComplexStateModel
{
    SimpleStateModel<bool> active;
    SimpleStateModel<juce::String> title;

    const TypeDescriptor& getTypeDescriptor() const override
    {
        // Only active is described, so title is a field the modifier never reaches. The static
        // builds the descriptor once, and every ShortItem shares it.
        static const auto d = ClassDescriptorBuilder<ShortItem, ComplexStateModelDescriptor<ShortItem>> ("ShortItem")
                                  .member ("active", &ShortItem::active, SimpleStateModelDescriptor<bool, bool>::get())
                                  .build();
        return *d;
    }
    std::unique_ptr<ComplexStateModel> createNew() const override { return std::make_unique<ShortItem>(); }
};

TEST (ComplexStateModel, MembersFollowTheClassDescriptionInOrder)
{
    TestHolder holder;
    ASSERT_EQ (holder.getNumMembers(), 3);
    EXPECT_EQ (holder.getMember (0), &holder.count);
    EXPECT_EQ (holder.getMember (1), &holder.item);
    EXPECT_EQ (holder.getMember (2), &holder.flag);
    // Indices past the last member or below zero give null rather than failing.
    EXPECT_EQ (holder.getMember (3), nullptr);
    EXPECT_EQ (holder.getMember (-1), nullptr);

    // The versioned description is looked through to its class description.
    TestItem item;
    ASSERT_EQ (item.getNumMembers(), 3);
    EXPECT_EQ (item.getMember (2), &item.level);
    EXPECT_EQ (item.getClassDescriptor(), item.getClassDescriptor());
}

TEST (ComplexStateModel, AcceptWalksMembersDepthFirstAndLeavesEveryEnteredNode)
{
    TestHolder holder;
    NamingVisitor visitor;
    holder.accept (visitor);

    // TestHolder holds count, item and flag, and item holds active, title and level, so item is
    // entered before its members but left only after level.
    EXPECT_EQ (visitor.entered, (std::vector<std::string> { "count", "item", "active", "title", "level", "flag" }));
    EXPECT_EQ (visitor.left, (std::vector<std::string> { "count", "active", "title", "level", "item", "flag" }));

    NamingVisitor shallow;
    shallow.descend = false;
    holder.accept (shallow);
    EXPECT_EQ (shallow.entered, (std::vector<std::string> { "count", "item", "flag" }));
    EXPECT_EQ (shallow.left, shallow.entered);
}

TEST (ComplexStateModel, IndexRangeCoversTheSubtree)
{
    TestHolder holder;
    holder.setNodeIndex (0);
    NamingVisitor numbering; // numbers the nodes 1 to 6 in walk order
    holder.accept (numbering);

    // With holder at 0, the walk numbers count 1, item 2, active 3, title 4, level 5 and flag 6.
    // So item's range runs from 2 to 6, one past level, and holder's runs from 0 to 7, one past
    // flag.
    EXPECT_EQ (holder.item.getIndexRange(), (StateModel::IndexRange { 2, 6 }));
    EXPECT_EQ (holder.getIndexRange(), (StateModel::IndexRange { 0, 7 }));
}

TEST (ComplexStateModel, IndexRangeWithoutMembers)
{
    struct Empty : ComplexStateModel
    {
        const TypeDescriptor& getTypeDescriptor() const override
        {
            static const auto d = ClassDescriptorBuilder<Empty, ComplexStateModelDescriptor<Empty>> ("Empty").build();
            return *d;
        }
        std::unique_ptr<ComplexStateModel> createNew() const override { return nullptr; }
    };

    Empty empty;
    empty.setNodeIndex (4);
    // With no members the range covers only the node itself: 4 to 5.
    EXPECT_EQ (empty.getIndexRange(), (StateModel::IndexRange { 4, 5 }));
    empty.setNodeIndex (std::numeric_limits<int>::max());
    // At the largest int the end is held equal to the start instead of going one past it and
    // overflowing.
    EXPECT_EQ (empty.getIndexRange(), (StateModel::IndexRange { std::numeric_limits<int>::max(),
                                                                std::numeric_limits<int>::max() }));
}

TEST (ComplexStateModel, CloneCopiesValuesIntoAFreshNode)
{
    TestItem item;
    item.active.setValue (true);
    item.title.setValue ("Lead");
    item.level.setValue (0.25f);
    item.setNodeIndex (9);
    item.setName ("named");
    item.setDefaultKind (StateUpdateContext::audioKind);

    // The copy keeps member values, but it starts with index -1, an empty name and the local kind,
    // not the source's 9, name and audio kind.
    auto copy = item.clone();
    auto* typed = dynamic_cast<TestItem*> (copy.get());
    ASSERT_NE (typed, nullptr);
    EXPECT_TRUE (typed->active.getValue());
    EXPECT_EQ (typed->title.getValue(), "Lead");
    EXPECT_EQ (typed->level.getValue(), 0.25f);
    EXPECT_EQ (typed->getNodeIndex(), -1);
    EXPECT_TRUE (typed->getName().isEmpty());
    EXPECT_EQ (typed->getDefaultKind(), StateUpdateContext::localKind);
}

TEST (ComplexStateModel, CloneOfAClassThatCannotMakeInstancesIsNull)
{
    TestHolder holder;
    // TestHolder cannot make new instances, so clone gives null instead of a copy.
    EXPECT_EQ (holder.clone(), nullptr);
}

TEST (DirectComplexStateModifier, CopyInformsChangedMembersBeforeTheNodeWithTheDefaultKind)
{
    std::vector<std::string> journal;
    TestItem target, source;
    source.active.setValue (true);
    source.level.setValue (0.5f);
    RecordingListener onNode ("node", &journal), onActive ("active", &journal), onTitle ("title", &journal),
        onLevel ("level", &journal);
    target.addListener (&onNode);
    target.active.addListener (&onActive);
    target.title.addListener (&onTitle);
    target.level.addListener (&onLevel);

    StateUpdateContext context;
    // Only active and level differ from the target, so only their listeners hear, in member order,
    // and the node's listener comes last. The unset context is filled with the node's default
    // kind, local here.
    target.getModifier().copyFrom (source, context);

    // The unchanged title informs nobody; the caller's context got the default kind.
    EXPECT_EQ (journal, (std::vector<std::string> { "active", "level", "node" }));
    EXPECT_EQ (context.getKind(), StateUpdateContext::localKind);
    EXPECT_TRUE (target.active.getValue());
    EXPECT_EQ (target.level.getValue(), 0.5f);
}

TEST (DirectComplexStateModifier, LoadKindInformsEveryMemberAndTheNodeOnce)
{
    std::vector<std::string> journal;
    TestItem target, source;
    RecordingListener onNode ("node", &journal), onActive ("active", &journal), onTitle ("title", &journal),
        onLevel ("level", &journal);
    target.addListener (&onNode);
    target.active.addListener (&onActive);
    target.title.addListener (&onTitle);
    target.level.addListener (&onLevel);

    StateUpdateContext load (StateUpdateContext::loadKind);
    // With the load kind every member listener is called even though the values match, then the
    // node's listener once, and each sees the load kind.
    target.getModifier().copyFrom (source, load);

    EXPECT_EQ (journal, (std::vector<std::string> { "active", "title", "level", "node" }));
    EXPECT_EQ (onTitle.lastContext().getKind(), StateUpdateContext::loadKind);
}

TEST (DirectComplexStateModifier, CopyBetweenDifferentMemberCountsCopiesTheCommonPrefix)
{
    TestItem full;
    full.active.setValue (true);
    full.title.setValue ("kept out");

    ShortItem shortItem;
    RecordingListener onTitle;
    shortItem.title.addListener (&onTitle);

    StateUpdateContext context;
    // ShortItem describes only active, so only that member is paired with full's first member;
    // title stays empty and its listener is never called.
    shortItem.getModifier().copyFrom (full, context);
    EXPECT_TRUE (shortItem.active.getValue());
    EXPECT_TRUE (shortItem.title.getValue().isEmpty());
    EXPECT_EQ (onTitle.count(), 0);

    // And the other way round: only the first member is paired.
    TestItem other;
    shortItem.active.setValue (false);
    other.active.setValue (true);
    // Copying the other way also pairs only active, because the shorter description bounds the
    // copy in both directions.
    other.getModifier().copyFrom (shortItem, context);
    EXPECT_FALSE (other.active.getValue());
}
} // namespace
} // namespace lullspan::test::ComplexStateModelTest
