/*
 * Gives the queue a Forwarder it owns, which calls the target's perform. The link and the
 * Forwarder point at each other, and whichever is destroyed first clears the other's pointer.
 */
#include "ui/services/DrainTaskLink.h"

#include <memory>

namespace lullspan
{
struct DrainTaskLink::Forwarder final : TaskQueue::Task
{
    explicit Forwarder (DrainTaskLink& l) : link (&l) {}

    ~Forwarder() override
    {
        if (link != nullptr)
            link->forwarder = nullptr; // the queue is deleting it
    }

    void perform() override
    {
        if (link != nullptr)
            link->target.perform();
    }

    DrainTaskLink* link;
};

DrainTaskLink::DrainTaskLink (TaskQueue& q, TaskQueue::Task& t, Stage s) : queue (&q), target (t), stage (s)
{
    auto task = std::make_unique<Forwarder> (*this);
    forwarder = task.get();
    if (stage == Stage::preDrain)
        queue->addPreTask (std::move (task));
    else
        queue->addPostTask (std::move (task));
}

DrainTaskLink::~DrainTaskLink()
{
    if (forwarder == nullptr)
        return; // the queue went first and deleted it
    auto* f = std::exchange (forwarder, nullptr);
    // Cleared first so that the Forwarder's destructor, if the removal deletes it, does not write
    // into this dying link.
    f->link = nullptr;
    if (stage == Stage::preDrain)
        queue->removePreTask (f, true);
    else
        queue->removePostTask (f, true);
}
} // namespace lullspan
