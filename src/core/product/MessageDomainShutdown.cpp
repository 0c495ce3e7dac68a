/*
 * Runs the message domain's teardown in a fixed order and skips any missing worker handler, queue,
 * factory or step; createService wraps the plan in a destruction service.
 */
#include "core/product/MessageDomainShutdown.h"

#include "core/tasks/LinkableTaskFactory.h"
#include "core/tasks/TaskQueue.h"
#include "core/workers/WorkerHandler.h"

namespace lullspan
{
namespace
{
// Queues may be absent, so every drain goes through this null check.
void drain (TaskQueue* q)
{
    if (q != nullptr)
        q->drain();
}
} // namespace

void MessageDomainShutdown::run() const
{
    if (workers != nullptr)
        workers->shutdown();

    drain (audioQueue);
    drain (uiQueue);

    for (auto* f : factoriesToUnlink)
        if (f != nullptr)
            f->unlinkAll();

    drain (uiQueue);

    for (const auto& step : detachSteps)
        if (step)
            step();

    drain (audioQueue);
    drain (uiQueue);
}

std::unique_ptr<DestructionService> MessageDomainShutdown::createService (MessageDomainShutdown shutdown)
{
    // The plan is moved into the lambda, so it runs when the returned service is destroyed.
    return std::make_unique<DestructionService> ([s = std::move (shutdown)] { s.run(); });
}
} // namespace lullspan
