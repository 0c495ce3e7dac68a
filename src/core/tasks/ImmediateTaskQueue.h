#pragma once

#include "core/tasks/TaskQueue.h"

namespace lullspan
{
// A queue that performs and dismisses each task at once on the pushing
// thread, so that the same factories can also deliver synchronously.
class ImmediateTaskQueue : public TaskQueue
{
public:
    explicit ImmediateTaskQueue (int capacity = 2) : TaskQueue (capacity) {}

    void push (Task* task) override
    {
        if (task == nullptr)
            return;
        task->perform();
        task->dismiss();
    }
};
} // namespace lullspan
