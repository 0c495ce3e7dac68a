#pragma once

#include "core/fifo/MultiInputFifo.h"
#include "core/services/Service.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

namespace lullspan
{
// A named multi-producer, single-consumer queue of deferred work. Any thread
// may push; the thread that owns the queue's domain drains it at fixed points
// and performs the tasks there. Draining takes no lock and allocates nothing.
class TaskQueue : public Service
{
public:
    // A unit of deferred work: performed and then dismissed, or only
    // dismissed when its queue discards it.
    class Task
    {
    public:
        virtual ~Task() = default;
        virtual void perform() = 0;
        // Identity of the task's type, used to route tasks between linked
        // factories; null for types that are never routed.
        virtual const void* getTypeId() const { return nullptr; }
        // Ends the task's life; pooled tasks return to their pool instead.
        virtual void dismiss() { delete this; }
    };

    // The producer side attached to a queue.
    class TaskFactory
    {
    public:
        virtual ~TaskFactory() = default;

        // Tasks the queue performs before and after every drain (it owns them).
        // Asked for only when the factory is attached with ownership.
        virtual std::unique_ptr<Task> createPreTask() { return nullptr; }
        virtual std::unique_ptr<Task> createPostTask() { return nullptr; }

        virtual void activate() {}
        virtual void deactivate() {}

        TaskQueue* getQueue() const noexcept { return queue; }
        void setQueue (TaskQueue* q) noexcept { queue = q; }

    protected:
        TaskQueue* queue = nullptr;
    };

    // The FIFO of pending tasks; stale tasks are dismissed, never performed.
    class AutoDismissingQueue : public MultiInputFifo<Task*>
    {
    public:
        explicit AutoDismissingQueue (int capacity) : MultiInputFifo<Task*> (capacity, 8, false) {}
        ~AutoDismissingQueue() override { clear(); }

    protected:
        void dismiss (Task* task) override
        {
            if (task != nullptr)
                task->dismiss();
        }
    };

    // capacity + 1 pending tasks fit in pre-allocated carriers; a larger
    // backlog grows the ring on the pushing thread.
    explicit TaskQueue (int capacity);
    ~TaskQueue() override;

    TaskQueue (const TaskQueue&) = delete;
    TaskQueue& operator= (const TaskQueue&) = delete;

    void setName (const juce::String& newName) { name = newName; }
    const juce::String& getName() const noexcept { return name; }

    // Attaches a factory, taking ownership, with its pre- and post-drain tasks.
    TaskFactory& addTaskFactory (std::unique_ptr<TaskFactory> factory);
    // Attaches a factory without ownership; it contributes no drain tasks and
    // must outlive the queue or be deactivated by it first.
    TaskFactory& addTaskFactoryRef (TaskFactory& factory);

    virtual void addPreTask (std::unique_ptr<Task> task);
    virtual void removePreTask (Task* task, bool deleteTask);
    virtual void addPostTask (std::unique_ptr<Task> task);
    virtual void removePostTask (Task* task, bool deleteTask);

    // Any thread; the queue holds the task until it is drained or destroyed.
    virtual void push (Task* task);

    // Owning thread only: pre-drain tasks, every pending task (also those
    // pushed while draining) performed and dismissed, then post-drain tasks.
    void drain();

    int getPendingCount() const noexcept { return pendingCount.load (std::memory_order_acquire); }

protected:
    std::atomic<int> pendingCount { 0 };
    juce::String name;
    std::vector<std::unique_ptr<TaskFactory>> ownedFactories;
    std::vector<TaskFactory*> factories;
    std::vector<std::unique_ptr<Task>> preDrainTasks;
    std::vector<std::unique_ptr<Task>> postDrainTasks;
    std::unique_ptr<AutoDismissingQueue> queue;

private:
    static void removeTask (std::vector<std::unique_ptr<Task>>& list, Task* task, bool deleteTask);
};
} // namespace lullspan
