/*
 * Tests how linked task factories pass a performed task on to other factories, using Hop tasks
 * that journal "label@side" when run. HopFactory registers a pipe for Hop. A Hop it receives is
 * sent again on the receiving factory with the same origin, and the tests expect that origin to
 * stop it being offered back. Recorder is a queue that captures the origin and link owner stamped
 * on each pushed task. The tests check stamping, one crossing per link, link-owner redirection,
 * unlinking, types without a pipe, a factory destroyed while offering, posting with no queue, and
 * describe strings.
 */
#include "core/tasks/ImmediateTaskQueue.h"
#include "core/tasks/LinkableTaskFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace lullspan::LinkableTaskFactoryTest
{
namespace
{
using Journal = std::vector<std::string>;

struct Side
{
    std::string name;
    Journal& journal;
};

// A heap task that records where it ran and where it came from.
struct Hop : TargetedTaskFactory<Side>::TargetedTask
{
    // The address of a function-local static array serves as a per-type identity; only the pointer
    // is compared, never the characters.
    static const void* typeId() noexcept
    {
        static const char id[] = "Hop";
        return id;
    }
    const void* getTypeId() const override { return typeId(); }
    void run() override { target->journal.push_back (label + "@" + target->name); }
    // Counts the dismissal before deleting itself, so a test can see a task that was dropped
    // without ever running.
    void dismiss() override
    {
        ++dismissals();
        delete this;
    }
    // A process-wide counter shared by every test, which is why callers compare against a value
    // read just before.
    static int& dismissals()
    {
        static int n = 0;
        return n;
    }
    std::string label;
};

// A task type no factory has a pipe for.
struct Stray : Hop
{
    // A null type id matches no registered pipe, so the factory has nothing to forward this task
    // with.
    const void* getTypeId() const override { return nullptr; }
};

struct HopFactory : TargetedTaskFactory<Side>
{
    explicit HopFactory (Side& side) : TargetedTaskFactory<Side> (&side)
    {
        // Routes every received Hop to receive on this factory.
        addPipe (std::make_unique<Pipe<Hop, HopFactory>> (*this, &HopFactory::receive));
    }

    // A null origin is stamped as the posting factory itself (or its link owner), as
    // StampsOriginAndLinkOwner expects.
    Hop* send (const std::string& label, LinkableTaskFactory* origin = nullptr)
    {
        auto* t = new Hop();
        t->label = label;
        post (t, origin);
        return t;
    }

    // The hook runs before the re-send so a test can destroy a factory while an offer loop is
    // still walking its links.
    void receive (Hop& hop, LinkableTaskFactory* origin)
    {
        if (onReceive)
            onReceive();
        // Passing the received origin along is what keeps the hop from being offered back to the
        // factory it came from.
        send (hop.label, origin);
    }

    std::function<void()> onReceive;
};

// Keeps the origin and link owner a task was stamped with.
struct Recorder : TaskQueue
{
    Recorder() : TaskQueue (4) {}
    // Capacity 4; the dynamic_cast assumes only Hops are pushed here. Stamps are copied before the
    // base queue takes the task.
    void push (Task* task) override
    {
        auto* hop = dynamic_cast<Hop*> (task);
        origins.push_back (hop->origin);
        owners.push_back (hop->linkOwner);
        TaskQueue::push (task);
    }
    std::vector<LinkableTaskFactory*> origins, owners;
};

TEST (LinkableTaskFactory, StampsOriginAndLinkOwner)
{
    Journal j;
    Side a { "A", j }, b { "B", j };
    HopFactory fa (a), other (b), direct (a); // outlive the queue that knows them
    Recorder q;
    q.addTaskFactoryRef (fa);

    fa.send ("1");
    fa.send ("2", &fa);
    fa.send ("3", &other);
    // Traced: "1" has a null origin and is stamped with fa, while "2" and "3" keep the origin
    // passed in; all three belong to fa.
    EXPECT_EQ (q.origins, (std::vector<LinkableTaskFactory*> { &fa, &fa, &other }));
    EXPECT_EQ (q.owners, (std::vector<LinkableTaskFactory*> { &fa, &fa, &fa }));

    // A factory whose link owner is another one stamps that one.
    direct.setLinkOwner (&other);
    q.addTaskFactoryRef (direct);
    direct.send ("4");
    EXPECT_EQ (q.origins.back(), &other);
    EXPECT_EQ (q.owners.back(), &other);
    // Performs and releases the four pending hops while their factories still exist.
    q.drain();
}

// Two factories linked in both directions, each on its own queue of capacity 4.
struct LinkedPair : ::testing::Test
{
    Journal j;
    Side a { "A", j }, b { "B", j };
    HopFactory fa { a }, fb { b };
    TaskQueue qa { 4 }, qb { 4 };

    void SetUp() override
    {
        qa.addTaskFactoryRef (fa);
        qb.addTaskFactoryRef (fb);
        LinkableTaskFactory::link (fa, fb);
        LinkableTaskFactory::link (fb, fa);
    }
};

// Traced: x runs on A, crosses fa→fb and waits on qb. Running there journals x@B, and fb's
// forwarding skips fa because fa is the origin, so qa stays empty.
TEST_F (LinkedPair, PerformedTaskCrossesOnceAndNeverComesBack)
{
    fa.send ("x");
    qa.drain();
    EXPECT_EQ (j, Journal { "x@A" });
    EXPECT_EQ (qb.getPendingCount(), 1);
    qb.drain();
    EXPECT_EQ (j, (Journal { "x@A", "x@B" }));
    EXPECT_EQ (qa.getPendingCount(), 0);
    qa.drain();
    EXPECT_EQ (j.size(), 2u);
}

// The immediate queue runs "d" inside send. Because the link owner is fa, the hop crosses fa→fb,
// not direct→fc, and is not sent back to A.
TEST_F (LinkedPair, DirectFactoryTravelsOverItsLinkOwnersLinks)
{
    Journal other;
    Side c { "C", other };
    HopFactory fc (c), direct (a);
    ImmediateTaskQueue iq;
    direct.setLinkOwner (&fa);
    iq.addTaskFactoryRef (direct);
    LinkableTaskFactory::link (direct, fc); // its own links are not used

    direct.send ("d");
    EXPECT_EQ (j, Journal { "d@A" });
    qb.drain();
    qa.drain();
    EXPECT_EQ (j, (Journal { "d@A", "d@B" }));
    EXPECT_TRUE (other.empty());
}

// Unlinking one side is expected to clear the link counts on both factories, after which each send
// stays on its own queue.
TEST_F (LinkedPair, UnlinkAllRemovesBothDirections)
{
    fa.unlinkAll();
    EXPECT_EQ (fa.getOutgoingLinkCount() + fa.getIncomingLinkCount(), 0);
    EXPECT_EQ (fb.getOutgoingLinkCount() + fb.getIncomingLinkCount(), 0);
    fa.send ("x");
    fb.send ("y");
    qa.drain();
    qb.drain();
    EXPECT_EQ (j, (Journal { "x@A", "y@B" }));
}

// The stray runs on qa but no pipe carries it, so qb gets nothing.
TEST_F (LinkedPair, TaskTypeWithoutPipeIsIgnored)
{
    auto* t = new Stray();
    t->label = "s";
    fa.post (t);
    qa.drain();
    EXPECT_EQ (qb.getPendingCount(), 0);
}

// fb's hook destroys the owner in the middle of its offer loop. The loop must end there: fc is
// never offered the hop, and both incoming links disappear with the owner.
TEST (LinkableTaskFactory, DestroyedDuringOfferEndsTheLoop)
{
    Journal j;
    Side a { "A", j }, b { "B", j }, c { "C", j };
    // The destroyed factory is the link owner; the queue only knows the direct one.
    auto owner = std::make_unique<HopFactory> (a);
    HopFactory direct (a), fb (b), fc (c);
    TaskQueue qa (4), qb (4), qc (4);
    direct.setLinkOwner (owner.get());
    qa.addTaskFactoryRef (direct);
    qb.addTaskFactoryRef (fb);
    qc.addTaskFactoryRef (fc);
    LinkableTaskFactory::link (*owner, fb);
    LinkableTaskFactory::link (*owner, fc);
    fb.onReceive = [&] { owner.reset(); };

    direct.send ("x");
    qa.drain();
    EXPECT_EQ (owner, nullptr);
    EXPECT_EQ (qb.getPendingCount(), 1);
    EXPECT_EQ (qc.getPendingCount(), 0);
    EXPECT_EQ (fb.getIncomingLinkCount(), 0);
    EXPECT_EQ (fc.getIncomingLinkCount(), 0);
    // Clears the pointer to the destroyed owner before direct itself is destroyed.
    direct.setLinkOwner (nullptr);
}

// With no queue attached, the task is dismissed inside send and never runs.
TEST (LinkableTaskFactory, WithoutQueueTheTaskIsDismissedAtOnce)
{
    Journal j;
    Side a { "A", j };
    HopFactory fa (a);
    const int before = Hop::dismissals();
    fa.send ("lost");
    EXPECT_EQ (Hop::dismissals(), before + 1);
    EXPECT_TRUE (j.empty());
}

// describe gives "queue:type" and appends the link owner's own description in parentheses; the
// type part comes from typeid because its spelling depends on the compiler.
TEST (LinkableTaskFactory, DescribeNamesQueueTypeAndLinkOwner)
{
    Journal j;
    Side a { "A", j };
    HopFactory main (a), direct (a);
    TaskQueue ui (2);
    ui.setName ("ui");
    TaskQueue iui (2);
    iui.setName ("iui");
    ui.addTaskFactoryRef (main);
    iui.addTaskFactoryRef (direct);
    direct.setLinkOwner (&main);

    const juce::String type = typeid (HopFactory).name();
    EXPECT_EQ (main.describe(), "ui:" + type);
    EXPECT_EQ (direct.describe(), "iui:" + type + "(ui:" + type + ")");
}
} // namespace
} // namespace lullspan::LinkableTaskFactoryTest
