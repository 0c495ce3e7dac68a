/*
 * Implements the queue that owns or tracks task factories and performs queued tasks when drained.
 * A drain performs each pre-drain task, then pops, performs and dismisses queued tasks until the
 * queue is empty or yields a null entry, then performs each post-drain task. Factories added by
 * unique_ptr are owned; factories added by reference are only tracked.
 */
#include "core/tasks/TaskQueue.h"

#include <algorithm>

namespace lullspan
{
// A negative capacity is clamped to zero.
TaskQueue::TaskQueue (int capacity) : queue (std::make_unique<AutoDismissingQueue> (std::max (0, capacity)))
{
}

TaskQueue::~TaskQueue()
{
    // Every tracked factory, owned or not, is deactivated before anything is destroyed.
    for (auto* f : factories)
        f->deactivate();

    // Pending tasks are dismissed, none is performed.
    queue.reset();

    while (! postDrainTasks.empty())
        postDrainTasks.pop_back();
    while (! preDrainTasks.empty())
        preDrainTasks.pop_back();

    factories.clear();
    while (! ownedFactories.empty())
        ownedFactories.pop_back();
}

TaskQueue::TaskFactory& TaskQueue::addTaskFactory (std::unique_ptr<TaskFactory> factory)
{
    jassert (factory != nullptr);
    auto& f = *factory;
    f.setQueue (this);
    ownedFactories.push_back (std::move (factory));
    factories.push_back (&f);

    // A factory may add one task that runs before each drain and one that runs after it.
    if (auto pre = f.createPreTask())
        preDrainTasks.push_back (std::move (pre));
    if (auto post = f.createPostTask())
        postDrainTasks.push_back (std::move (post));

    f.activate();
    return f;
}

TaskQueue::TaskFactory& TaskQueue::addTaskFactoryRef (TaskFactory& factory)
{
    factory.setQueue (this);
    factories.push_back (&factory);
    factory.activate();
    return factory;
}

void TaskQueue::addPreTask (std::unique_ptr<Task> task)
{
    if (task != nullptr)
        preDrainTasks.push_back (std::move (task));
}

void TaskQueue::removePreTask (Task* task, bool deleteTask)
{
    removeTask (preDrainTasks, task, deleteTask);
}

void TaskQueue::addPostTask (std::unique_ptr<Task> task)
{
    if (task != nullptr)
        postDrainTasks.push_back (std::move (task));
}

void TaskQueue::removePostTask (Task* task, bool deleteTask)
{
    removeTask (postDrainTasks, task, deleteTask);
}

void TaskQueue::removeTask (std::vector<std::unique_ptr<Task>>& list, Task* task, bool deleteTask)
{
    const auto it = std::find_if (list.begin(), list.end(), [task] (const auto& t) { return t.get() == task; });
    if (it == list.end())
        return;
    // Without deletion, the caller takes the task back: it is released from the unique_ptr before
    // the erase.
    if (! deleteTask)
        it->release();
    list.erase (it);
}

void TaskQueue::push (Task* task)
{
    // The count rises before the push; drain lowers it once for each popped entry, a null entry
    // included.
    pendingCount.fetch_add (1, std::memory_order_acq_rel);
    queue->push (task);
}

void TaskQueue::drain()
{
    // The size is read again on each pass, so a pre-drain task added during this loop is still
    // performed in this drain.
    for (std::size_t i = 0; i < preDrainTasks.size(); ++i)
        preDrainTasks[i]->perform();

    Task* task = nullptr;
    while (queue->pop (task))
    {
        pendingCount.fetch_sub (1, std::memory_order_acq_rel);
        if (task == nullptr)
            break; // the tasks behind it wait for the next drain
        // Each task is dismissed right after it is performed; a pooled task returns to its pool
        // then.
        task->perform();
        task->dismiss();
    }

    for (std::size_t i = 0; i < postDrainTasks.size(); ++i)
        postDrainTasks[i]->perform();
}
} // namespace lullspan
