/*
 * Tests TaskQueue's drain cycle: the factories' pre tasks, then every pending task in push order
 * (each performed and then dismissed), then the post tasks. Note journals its name when performed
 * and "x"+name when dismissed, while Step and Factory journal "~"+name when destroyed. Together
 * the journals show drain order, tasks pushed during a drain, a null task stopping a drain,
 * teardown order, factories attached by reference, removal of drain tasks and ImmediateTaskQueue.
 */
#include "core/tasks/ImmediateTaskQueue.h"
#include "core/tasks/TaskQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lullspan::TaskQueueTest
{
namespace
{
using Journal = std::vector<std::string>;

// A heap task that records its performance and its dismissal.
struct Note : TaskQueue::Task
{
    Note (Journal& j, std::string n, std::function<void()> action = {})
        : journal (j), name (std::move (n)), onPerform (std::move (action))
    {
    }
    // The hook runs after the name is journaled, so a task pushed from it appears after its
    // parent.
    void perform() override
    {
        journal.push_back (name);
        if (onPerform)
            onPerform();
    }
    // The queue hands each task back here once performed; deleting itself is how a Note ends.
    void dismiss() override
    {
        journal.push_back ("x" + name);
        delete this;
    }
    Journal& journal;
    std::string name;
    std::function<void()> onPerform;
};

// A drain task the queue owns; it is never dismissed.
struct Step : TaskQueue::Task
{
    // Queue-owned drain task; its destructor entry shows when the queue frees it.
    Step (Journal& j, std::string n) : journal (j), name (std::move (n)) {}
    ~Step() override { journal.push_back ("~" + name); }
    void perform() override { journal.push_back (name); }
    Journal& journal;
    std::string name;
};

// Contributes one pre and one post drain task and journals activation and deactivation.
struct Factory : TaskQueue::TaskFactory
{
    Factory (Journal& j, std::string n) : journal (j), name (std::move (n)) {}
    ~Factory() override { journal.push_back ("~" + name); }
    std::unique_ptr<TaskQueue::Task> createPreTask() override { return std::make_unique<Step> (journal, name + ".pre"); }
    std::unique_ptr<TaskQueue::Task> createPostTask() override { return std::make_unique<Step> (journal, name + ".post"); }
    void activate() override { journal.push_back (name + ".on"); }
    void deactivate() override { journal.push_back (name + ".off"); }
    Journal& journal;
    std::string name;
};

TEST (TaskQueue, DrainRunsPreTasksPendingTasksInOrderThenPostTasks)
{
    Journal j;
    TaskQueue queue (4);
    queue.setName ("ui");
    queue.addTaskFactory (std::make_unique<Factory> (j, "f"));
    // The capacity of 4 does not limit pushes: all seven are expected to be pending.
    for (const char* n : { "a", "b", "c", "d", "e", "f", "g" }) // beyond the capacity
        queue.push (new Note (j, n));
    EXPECT_EQ (queue.getPendingCount(), 7);
    // Drops entries written while attaching the factory, so only the drain is compared.
    j.clear();

    queue.drain();
    // Each task is dismissed right after it runs, before the next one starts; "f.pre" and "f.post"
    // frame the whole batch.
    EXPECT_EQ (j, (Journal { "f.pre", "a", "xa", "b", "xb", "c", "xc", "d", "xd", "e", "xe", "f", "xf", "g", "xg", "f.post" }));
    EXPECT_EQ (queue.getPendingCount(), 0);

    // An empty drain still runs the drain tasks.
    j.clear();
    queue.drain();
    EXPECT_EQ (j, (Journal { "f.pre", "f.post" }));
}

TEST (TaskQueue, TaskPushedDuringDrainRunsInTheSameDrain)
{
    Journal j;
    TaskQueue queue (2);
    queue.addPostTask (std::make_unique<Step> (j, "post"));
    // The child is pushed while "a" is being performed and still runs before the post task.
    queue.push (new Note (j, "a", [&] { queue.push (new Note (j, "child")); }));
    queue.drain();
    EXPECT_EQ (j, (Journal { "a", "xa", "child", "xchild", "post" }));
}

TEST (TaskQueue, NullTaskEndsTheDrainAndTheRestWaits)
{
    Journal j;
    TaskQueue queue (2);
    queue.push (new Note (j, "a"));
    // A null entry ends the drain at that point; "b" stays pending (count 1) until the next drain.
    queue.push (nullptr);
    queue.push (new Note (j, "b"));
    queue.drain();
    EXPECT_EQ (j, (Journal { "a", "xa" }));
    EXPECT_EQ (queue.getPendingCount(), 1);
    queue.drain();
    EXPECT_EQ (j, (Journal { "a", "xa", "b", "xb" }));
}

TEST (TaskQueue, DestructionDeactivatesThenDismissesPendingAndFreesInReverse)
{
    Journal j;
    Factory referenced (j, "ref");
    {
        TaskQueue queue (2);
        queue.addTaskFactory (std::make_unique<Factory> (j, "own"));
        queue.addTaskFactoryRef (referenced);
        queue.push (new Note (j, "a"));
        queue.push (new Note (j, "b"));
        j.clear();
    }
    // Deactivation follows attach order, then pending tasks are dismissed in push order. Owned
    // drain tasks are freed in reverse (post before pre) and the owned factory last. The
    // referenced one is left alive.
    EXPECT_EQ (j, (Journal { "own.off", "ref.off", "xa", "xb", "~own.post", "~own.pre", "~own" }));
}

// By reference the factory learns its queue, yet a drain runs none of its pre or post tasks.
TEST (TaskQueue, FactoryAttachedByReferenceContributesNoDrainTasks)
{
    Journal j;
    Factory f (j, "ref");
    TaskQueue queue (2);
    queue.addTaskFactoryRef (f);
    EXPECT_EQ (f.getQueue(), &queue);
    j.clear();
    queue.drain();
    EXPECT_TRUE (j.empty());
}

TEST (TaskQueue, RemovingDrainTasks)
{
    Journal j;
    TaskQueue queue (2);
    auto kept = std::make_unique<Step> (j, "kept");
    auto* keptPtr = kept.get();
    queue.addPreTask (std::move (kept));
    auto gone = std::make_unique<Step> (j, "gone");
    auto* gonePtr = gone.get();
    queue.addPostTask (std::move (gone));

    Step stranger (j, "stranger");
    // Removing a task that is not in the list is ignored, even with the delete flag set.
    queue.removePreTask (&stranger, true); // not in the list: ignored
    // With false the queue lets go without deleting, so the test takes ownership to free it.
    queue.removePreTask (keptPtr, false);  // leaves it alive
    std::unique_ptr<Step> owner (keptPtr);
    EXPECT_EQ (owner->name, "kept");

    queue.drain();
    EXPECT_EQ (j, (Journal { "gone" }));
    // With true the task is destroyed at once, and the next drain runs nothing.
    queue.removePostTask (gonePtr, true);
    EXPECT_EQ (j, (Journal { "gone", "~gone" }));
    queue.drain();
    EXPECT_EQ (j.size(), 2u);
}

// The task is performed and dismissed before push returns, so nothing is ever pending.
TEST (ImmediateTaskQueue, PerformsAndDismissesInsidePush)
{
    Journal j;
    ImmediateTaskQueue queue;
    queue.push (new Note (j, "a"));
    EXPECT_EQ (j, (Journal { "a", "xa" }));
    EXPECT_EQ (queue.getPendingCount(), 0);
}
} // namespace
} // namespace lullspan::TaskQueueTest
