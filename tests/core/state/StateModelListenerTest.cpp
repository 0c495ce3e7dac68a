/*
 * Checks how state nodes call their listeners. Each listener is called once per registration, in
 * registration order. Calls go on correctly when listeners are removed or added, or the node is
 * destroyed, during a notification, and when notifications nest deeper than the cursor list's
 * starting capacity. Also covered: auto-deleting and function listeners, how an unset kind becomes
 * the node's default, node index ranges and the bit layout of StateUpdateContext.
 */
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace lullspan::test::StateModelListenerTest
{
namespace
{
void notifyThroughModifier (StateModel& node)
{
    StateUpdateContext context;
    // An unset context sent through whichever modifier is installed, so the kind listeners see is
    // the node's default.
    node.getModifier().notify (context);
}

TEST (StateModelListeners, AreCalledInRegistrationOrderWithTheNodeAndContext)
{
    std::vector<std::string> journal;
    SimpleStateModel<int> node;
    RecordingListener a ("a", &journal), b ("b", &journal);
    node.addListener (&a);
    node.addListener (&b);
    // Adding the same listener again is ignored.
    node.addListener (&a); // registered once only

    // The kind and flags of the caller's context reach listeners as they were given.
    node.setValue (7, StateUpdateContext (StateUpdateContext::audioKind, StateUpdateContext::noSignal,
                                          StateUpdateContext::notDirtyingFlag));

    EXPECT_EQ (journal, (std::vector<std::string> { "a", "b" }));
    ASSERT_EQ (a.count(), 1);
    EXPECT_EQ (a.calls[0].node, &node);
    EXPECT_EQ (a.lastContext().getKind(), StateUpdateContext::audioKind);
    EXPECT_TRUE (a.lastContext().hasFlag (StateUpdateContext::notDirtyingFlag));
}

TEST (StateModelListeners, ListenerRemovingItselfIsNotCalledAgainAndTheNextIsNotSkipped)
{
    std::vector<std::string> journal;
    SimpleStateModel<int> node;
    RecordingListener a ("a", &journal), b ("b", &journal), c ("c", &journal);
    node.addListener (&a);
    node.addListener (&b);
    node.addListener (&c);
    // b removes itself during its first call: the second notification skips b, and c is still
    // reached in the first.
    b.onCall = [&] { node.removeListener (&b); };

    node.setValue (1);
    node.setValue (2);

    EXPECT_EQ (journal, (std::vector<std::string> { "a", "b", "c", "a", "c" }));
    // Removal also takes the node off b's broadcaster list.
    EXPECT_TRUE (b.getBroadcasters().empty());
}

TEST (StateModelListeners, RemovingAnEarlierListenerNeitherSkipsNorRepeats)
{
    std::vector<std::string> journal;
    SimpleStateModel<int> node;
    RecordingListener a ("a", &journal), b ("b", &journal), c ("c", &journal), d ("d", &journal);
    for (auto* l : { &a, &b, &c, &d })
        node.addListener (l);
    // Removing a, which has already been called, neither skips d nor repeats anyone.
    c.onCall = [&] { node.removeListener (&a); };

    node.setValue (1);

    EXPECT_EQ (journal, (std::vector<std::string> { "a", "b", "c", "d" }));
}

TEST (StateModelListeners, ListenerAddedDuringANotificationIsCalledByIt)
{
    std::vector<std::string> journal;
    SimpleStateModel<int> node;
    RecordingListener a ("a", &journal), late ("late", &journal);
    node.addListener (&a);
    bool added = false;
    // std::exchange lets this add happen only once; the listener added mid-notification is called
    // later in that same notification.
    a.onCall = [&]
    {
        if (! std::exchange (added, true))
            node.addListener (&late);
    };

    node.setValue (1);

    EXPECT_EQ (journal, (std::vector<std::string> { "a", "late" }));
}

TEST (StateModelListeners, NestedNotificationsOfOneNodeEachReachEveryListener)
{
    std::vector<std::string> journal;
    SimpleStateModel<int> node;
    RecordingListener a ("a", &journal), b ("b", &journal);
    node.addListener (&a);
    node.addListener (&b);
    // More nested notifications than the cursor list holds without growing.
    int depth = 0;
    // a nests ten more setValue calls: 1 outer plus 10 nested makes 11 calls, and b still gets
    // every one.
    a.onCall = [&]
    {
        if (++depth <= 10)
            node.setValue (depth + 100);
    };

    node.setValue (1);

    EXPECT_EQ (a.count(), 11);
    EXPECT_EQ (b.count(), 11);
}

TEST (StateModelListeners, DestroyingTheNodeInsideAListenerEndsTheNotification)
{
    std::vector<std::string> journal;
    auto node = std::make_unique<SimpleStateModel<int>>();
    RecordingListener a ("a", &journal), b ("b", &journal), c ("c", &journal);
    node->addListener (&a);
    node->addListener (&b);
    node->addListener (&c);
    // Destroying the node inside b stops the loop before c is called.
    b.onCall = [&] { node.reset(); };

    node->setValue (1);

    EXPECT_EQ (journal, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ (node, nullptr);
    // Every listener was let go by the destroyed node.
    EXPECT_TRUE (a.getBroadcasters().empty());
    EXPECT_TRUE (c.getBroadcasters().empty());
}

TEST (StateModelListeners, AutoDeleteListenerDeletesItselfWhenItsOnlyNodeIsDestroyed)
{
    bool destroyed = false;
    auto node = std::make_unique<SimpleStateModel<int>>();
    // The third argument is the auto-delete setting this test and the next exercise.
    auto* listener = new RecordingListener ("auto", nullptr, true);
    listener->onDestroyed = [&] { destroyed = true; };
    node->addListener (listener);

    node->setValue (3);
    EXPECT_EQ (listener->count(), 1);

    // With its only node gone, the listener deleted itself.
    node.reset();
    EXPECT_TRUE (destroyed);
}

TEST (StateModelListeners, AutoDeleteListenerOnTwoNodesLivesUntilTheLastGoes)
{
    bool destroyed = false;
    auto first = std::make_unique<SimpleStateModel<int>>();
    auto second = std::make_unique<SimpleStateModel<int>>();
    auto* listener = new RecordingListener ("auto", nullptr, true);
    listener->onDestroyed = [&] { destroyed = true; };
    first->addListener (listener);
    second->addListener (listener);

    // The listener survives while the second node still holds it and keeps receiving its
    // notifications.
    first.reset();
    EXPECT_FALSE (destroyed);
    second->setValue (5);
    EXPECT_EQ (listener->count(), 1);
    second.reset();
    EXPECT_TRUE (destroyed);
}

TEST (StateModelListeners, DestroyedListenerLeavesItsNodes)
{
    SimpleStateModel<int> node;
    {
        RecordingListener gone;
        node.addListener (&gone);
        EXPECT_EQ (node.getListenerCount(), 1);
    }
    // The listener's destructor took it off the node, so the count is back to 0.
    EXPECT_EQ (node.getListenerCount(), 0);
    node.setValue (2); // nothing left to call
}

TEST (StateModelListeners, FunctionListenerCallsItsCallableUntilDestroyed)
{
    SimpleStateModel<int> node;
    std::vector<int> kinds;
    // The returned object owns the listener; resetting it stops the calls.
    auto listener = node.createFunctionListener ([&] (StateUpdateContext c) { kinds.push_back (c.getKind()); });

    node.setValue (1);
    node.setValue (2, StateUpdateContext (StateUpdateContext::hostParameterKind));
    listener.reset();
    node.setValue (3);

    // The unset context became the local kind, 1, and the host parameter kind arrived as 4.
    EXPECT_EQ (kinds, (std::vector<int> { 1, 4 }));
}

TEST (StateModelListeners, FunctionListenerOutlivingItsNodeIsHarmless)
{
    auto node = std::make_unique<SimpleStateModel<int>>();
    int calls = 0;
    auto listener = node->createFunctionListener ([&] (StateUpdateContext) { ++calls; });
    node->setValue (1);
    // The node goes first and the listener is reset after it.
    node.reset();
    listener.reset();
    EXPECT_EQ (calls, 1);
}

TEST (StateModelListeners, UnsetKindArrivesAsTheNodesDefaultKind)
{
    SimpleStateModel<int> node;
    RecordingListener listener;
    node.addListener (&listener);

    notifyThroughModifier (node);
    // The unset kind became the node's default, the local kind.
    EXPECT_EQ (listener.lastContext().getKind(), StateUpdateContext::localKind);

    node.setDefaultKind (StateUpdateContext::audioKind);
    node.setValue (4);
    EXPECT_EQ (listener.lastContext().getKind(), StateUpdateContext::audioKind);
    EXPECT_EQ (listener.count(), 2);
}

TEST (StateModelIndexRange, FreeStandingAndNumberedNodes)
{
    SimpleStateModel<int> leaf;
    EXPECT_EQ (leaf.getNodeIndex(), -1);
    // A free-standing node has index -1 and the range {-1, 0}.
    EXPECT_EQ (leaf.getIndexRange(), (StateModel::IndexRange { -1, 0 }));

    leaf.setNodeIndex (std::numeric_limits<int>::max());
    // For the largest index the range end stays at max instead of going one past it.
    EXPECT_EQ (leaf.getIndexRange().end, std::numeric_limits<int>::max());
}

TEST (StateUpdateContextLayout, FieldsSitInTheirBytes)
{
    StateUpdateContext c (StateUpdateContext::audioKind, StateUpdateContext::acknowledgementRequested,
                          StateUpdateContext::notDirtyingFlag | StateUpdateContext::acrossGenerationsFlag);
    // The kind sits in the low byte and the signal in the next, so the audio kind and
    // acknowledgementRequested give 0x0402. The two flags fill the third byte with 0x06.
    EXPECT_EQ (c.getKindAndSignal(), 0x0402);
    EXPECT_EQ (c.getBits(), 0x60402u);
    EXPECT_TRUE (c.hasFlag (StateUpdateContext::acrossGenerationsFlag));

    c.clearFlag (StateUpdateContext::notDirtyingFlag);
    c.setSignal (StateUpdateContext::acknowledgement);
    // Clearing notDirtying leaves 0x04 in the flag byte, and the signal is now 5, acknowledgement.
    EXPECT_EQ (c.getBits(), 0x40502u);
    // fromBits drops the top byte.
    EXPECT_EQ (StateUpdateContext::fromBits (0xff060402u).getBits(), 0x060402u); // top byte stays 0

    // withDefaultKind fills in only an unset kind, so an explicit kind 4 is kept.
    EXPECT_EQ (StateUpdateContext().withDefaultKind (3).getKind(), 3);
    EXPECT_EQ (StateUpdateContext (4).withDefaultKind (3).getKind(), 4);
}
} // namespace
} // namespace lullspan::test::StateModelListenerTest
