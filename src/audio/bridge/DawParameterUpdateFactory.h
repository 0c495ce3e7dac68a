#pragma once

#include "core/fifo/Recycler.h"
#include "core/services/Service.h"
#include "core/tasks/LinkableTaskFactory.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lullspan
{
class DawParameter;

// Carries host parameter changes into the audio domain. A host thread posts
// a pooled task naming the parameter, unless one is queued for it already;
// draining the "audio" queue marks the parameter as pending; right after
// every drain the pending parameters receive their latest host value, except
// those the user is holding in the editor, which stay pending until their
// hold has ended. With at most one task per parameter in the queue, the pool
// (tasksPerParameter for each) never runs dry.
class DawParameterUpdateFactory : public TargetedTaskFactory<DawParameterUpdateFactory>, public Service
{
public:
    class UpdateParameterTask : public RecycableTaskFactory::RecyclableTask<TargetedTaskFactory<DawParameterUpdateFactory>::TargetedTask>
    {
    public:
        void run() override;

        DawParameter* parameter = nullptr;
    };

    using Pool = Recycler<UpdateParameterTask, MultiOutputFifo>;

    static constexpr int tasksPerParameter = 4;

    // For parameterCount parameters (indices 0 to parameterCount - 1).
    explicit DawParameterUpdateFactory (int parameterCount);
    ~DawParameterUpdateFactory() override;

    // Any thread: queues the news that the parameter's host value changed,
    // taking a task from the pool, unless the parameter has one queued.
    void postUpdate (DawParameter& parameter);

    // Draining thread: remembers the parameter as pending (once).
    void markPending (DawParameter& parameter) noexcept;

    // Draining thread, after the drain: applies every pending parameter that
    // is not held at the time nowMs, in arrival order.
    void applyPending (std::uint32_t nowMs) noexcept;

    std::unique_ptr<TaskQueue::Task> createPostTask() override;

    int getParameterCount() const noexcept { return parameterCount; }
    int getPendingCount() const noexcept { return (int) pending.size(); }
    bool isPending (int parameterIndex) const noexcept;
    Pool& getPool() noexcept { return *pool; }

private:
    bool testBit (int index) const noexcept;
    void setBit (int index, bool on) noexcept;

    const int parameterCount;
    std::vector<DawParameter*> pending;
    std::vector<std::uint64_t> pendingBits;
    std::unique_ptr<Pool> pool;
};
} // namespace lullspan
