#pragma once

#include "core/fifo/Recyclable.h"
#include "core/tasks/TaskQueue.h"

namespace lullspan
{
// A factory whose tasks come from pools: dismissing such a task returns it to
// its pool instead of deleting it.
class RecycableTaskFactory : public TaskQueue::TaskFactory
{
public:
    template <typename Base>
    class RecyclableTask : public Base, public Recyclable
    {
    public:
        using Base::Base;

        void dismiss() override { this->recycle(); }
    };
};
} // namespace lullspan
