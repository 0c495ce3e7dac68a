/*
 * Tests module state environments. Attaching a tree numbers its nodes in walk order, and a target
 * provider can then resolve a record by node index in any copy attached alike. Added environments,
 * such as modifier installers, run over every node with parents first, and file paths reach nodes
 * that ask for them. Attached bundles a path manager, an environment and a TestHolder and attaches
 * the holder when it is constructed, so two instances number identical trees the same way.
 */
#include "core/state/StateTestSupport.h"

#include "core/state/environment/FilePathManager.h"
#include "core/state/environment/ModuleStateModelEnvironment.h"
#include "core/state/environment/StateModelModifierEnvironment.h"
#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/modifiers/ModifierBinding.h"

#include <gtest/gtest.h>

namespace lullspan::test::EnvironmentTest
{
namespace
{
struct Attached
{
    // Declared before environment, which takes it in its initializer; members are initialised in
    // declaration order.
    FilePathManager filePaths;
    ModuleStateModelEnvironment environment { "test", filePaths };
    TestHolder holder;

    Attached() { environment.attachStateModel (holder); }
};

TEST (StateModelEnvironment, AttachingNumbersTheNodesInWalkOrder)
{
    Attached a;
    auto& h = a.holder;
    // Parents come before children, and members follow declaration order, so the nested item's
    // three leaves come before flag.
    const StateModel* expected[] = { &h, &h.count, &h.item, &h.item.active, &h.item.title, &h.item.level, &h.flag };

    const auto& targets = a.environment.getTargetProvider();
    ASSERT_EQ (targets.getNodeCount(), static_cast<int> (std::size (expected)));
    for (int i = 0; i < targets.getNodeCount(); ++i)
    {
        EXPECT_EQ (targets.getNode (i), expected[i]);
        EXPECT_EQ (expected[i]->getNodeIndex(), i);
    }
    // Indexes outside 0 to count-1 give nullptr instead of a node.
    EXPECT_EQ (targets.getNode (-1), nullptr);
    EXPECT_EQ (targets.getNode (targets.getNodeCount()), nullptr);
    // The holder's range starts at 0 and spans all seven nodes of its subtree.
    EXPECT_EQ (h.getIndexRange(), (StateModel::IndexRange { 0, 7 }));

    // Another copy numbers alike, and records find their node in each.
    Attached b;
    // The record uses index 5, the level leaf's index in a, and b resolves it to its own level
    // leaf's direct modifier.
    SimpleStateModelModification<float> record (h.item.level.getNodeIndex(), 0.5f);
    EXPECT_EQ (b.environment.getTargetProvider().resolveTarget (record), &b.holder.item.level.getDirectModifier());
    // Index 99 is beyond b's seven nodes, so no target is found.
    SimpleStateModelModification<float> outside (99, 0.5f);
    EXPECT_EQ (b.environment.getTargetProvider().resolveTarget (outside), nullptr);
}

TEST (StateModelEnvironment, AModuleEnvironmentListsItsNumberingFirstAndTheSharedPathsSecond)
{
    FilePathManager filePaths;
    ModuleStateModelEnvironmentFactory factory (filePaths);
    auto environment = factory.createEnvironment ("audio");
    const auto& list = environment->getEnvironments();
    ASSERT_EQ (list.size(), 2u);
    // The environment's own numbering comes first, then the shared FilePathManager passed to the
    // factory.
    EXPECT_EQ (list[0], &environment->getTargetProvider());
    EXPECT_EQ (list[1], &filePaths);
    EXPECT_EQ (environment->getTargetProvider().getName(), "audio");
    EXPECT_EQ (environment->getTargetProvider().getSeparator(), ":");
}

// Installs modifiers bound to one recording receiver and remembers what the
// walk showed it.
struct RecordingModifierEnvironment final : StateModelModifierEnvironment
{
    // The audio kind given here ends up as the default kind of every node this environment visits,
    // as the test checks.
    RecordingModifierEnvironment() : StateModelModifierEnvironment (StateUpdateContext::audioKind) {}

    std::unique_ptr<StateModelModifier> createModifier (StateModel& node, const juce::String& name,
                                                        Context& context) override
    {
        // Captures the node, its parent, its name, its index and its member descriptor at the
        // moment the modifier is made.
        seen.push_back ({ &node, context.getParent(), name, node.getNodeIndex(), context.getMemberDescriptor() });
        ModifierBinding binding;
        binding.receiver = receiver;
        // No recordsPrevious is set; every modifier made here reports to the same receiver.
        return node.createModificationModifier (binding);
    }

    struct Seen
    {
        StateModel* node;
        StateModel* parent;
        juce::String name;
        int index;
        const VariableDescriptor* member;
    };

    std::shared_ptr<RecordingReceiver> receiver = std::make_shared<RecordingReceiver>();
    std::vector<Seen> seen;
};

TEST (StateModelEnvironment, ADispatcherEnvironmentInstallsModifiersParentsFirst)
{
    FilePathManager filePaths;
    ModuleStateModelEnvironment environment ("test", filePaths);
    auto& modifiers = static_cast<RecordingModifierEnvironment&> (
        environment.addEnvironment (std::make_unique<RecordingModifierEnvironment>()));
    TestHolder h;
    environment.attachStateModel (h);

    // One modifier for each of the seven nodes.
    ASSERT_EQ (modifiers.seen.size(), 7u);
    EXPECT_EQ (modifiers.seen[0].node, &h);
    EXPECT_EQ (modifiers.seen[0].parent, nullptr);
    // The root is named "state" and has no parent and no member descriptor, since no complex type
    // lists it as a member.
    EXPECT_EQ (modifiers.seen[0].name, "state");
    EXPECT_EQ (modifiers.seen[0].member, nullptr);
    // Entry 4 is title, following the walk order in the numbering test.
    EXPECT_EQ (modifiers.seen[4].node, &h.item.title);
    EXPECT_EQ (modifiers.seen[4].parent, &h.item);
    EXPECT_EQ (modifiers.seen[4].name, "title");
    ASSERT_NE (modifiers.seen[4].member, nullptr);
    EXPECT_EQ (modifiers.seen[4].member->getName(), "title");
    EXPECT_EQ (modifiers.seen[6].parent, &h);
    for (const auto& s : modifiers.seen)
    {
        EXPECT_EQ (s.index, s.node->getNodeIndex()); // numbered before the modifier is made
        EXPECT_EQ (s.node->getDefaultKind(), StateUpdateContext::audioKind);
        // The installed modifier replaces the node's modifier, while the direct modifier stays a
        // separate object.
        EXPECT_NE (&s.node->getModifier(), &s.node->getDirectModifier());
    }

    h.item.level.setValue (0.5f);
    ASSERT_EQ (modifiers.receiver->received.size(), 1u);
    // The change reaches the receiver with the environment's audio kind, not the default
    // messageKind.
    EXPECT_EQ (modifiers.receiver->received[0].context.getKind(), StateUpdateContext::audioKind);
    EXPECT_EQ (h.item.level.getValue(), 0.0f); // the dispatcher applies, not the modifier
}

// A text leaf that carries a file path.
struct FileNode final : SimpleStateModel<juce::String>, FilePathStateModel
{
    FileNode (juce::String fileKey, bool flagged) : key (std::move (fileKey)), carriesPath (flagged) {}
    // A node is only flagged as carrying a file path when it was built with flagged set to true.
    int getFlags() const override { return carriesPath ? StateModel::filePathFlag : 0; }
    juce::String getFileKey() const override { return key; }
    void setFilePath (const juce::String& p) override { path = p; }

    juce::String key;
    bool carriesPath;
    // Stays "unchanged" unless setFilePath is called.
    juce::String path { "unchanged" };
};

TEST (StateModelEnvironment, FilePathsReachFlaggedNodesWhoseKeyIsKnown)
{
    FilePathManager filePaths;
    // A path is known only under the key "texts".
    filePaths.setPath ("texts", "/tmp/texts.txt");
    ModuleStateModelEnvironment environment ("test", filePaths);

    FileNode known ("texts", true), unknown ("other", true), unflagged ("texts", false);
    // The three nodes are attached one by one to the same environment.
    for (auto* node : { &known, &unknown, &unflagged })
        environment.attachStateModel (*node);

    // Only the flagged node whose key is known gets the path; an unknown key or a missing flag
    // leaves the path untouched.
    EXPECT_EQ (known.path, "/tmp/texts.txt");
    EXPECT_EQ (unknown.path, "unchanged");
    EXPECT_EQ (unflagged.path, "unchanged");
}
} // namespace
} // namespace lullspan::test::EnvironmentTest
