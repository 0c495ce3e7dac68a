#pragma once

#include "core/tasks/TaskQueue.h"

namespace lullspan
{
// Registers a task that the queue must not own as a pre- or post-drain task
// of that queue. The queue owns drain tasks and deletes them when it goes, so
// it is given a small forwarding task instead; whichever of the two goes first
// (the queue, or this link with its owner) unhooks the other. Message thread.
class DrainTaskLink
{
public:
    enum class Stage
    {
        preDrain,
        postDrain
    };

    DrainTaskLink (TaskQueue& queue, TaskQueue::Task& target, Stage stage);
    ~DrainTaskLink();

    DrainTaskLink (const DrainTaskLink&) = delete;
    DrainTaskLink& operator= (const DrainTaskLink&) = delete;

    // False once the queue has let the forwarding task go.
    bool isRegistered() const noexcept { return forwarder != nullptr; }

private:
    struct Forwarder;

    TaskQueue* queue;
    TaskQueue::Task& target;
    Stage stage;
    Forwarder* forwarder = nullptr;
};
} // namespace lullspan
