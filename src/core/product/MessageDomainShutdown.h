#pragma once

#include "core/services/DestructionService.h"

#include <functional>
#include <memory>
#include <vector>

namespace lullspan
{
class LinkableTaskFactory;
class TaskQueue;
class WorkerHandler;

// The message domain's shutdown, run by a DestructionService registered as
// the domain's last service (so it runs first when the domain closes):
//
//  1. stop all workers (cooperatively, within the worker handler's budget);
//  2. drain the "audio" queue, then the "ui" queue;
//  3. remove every link of the listed factories, so that nothing crosses
//     between the domains any more;
//  4. drain "ui";
//  5. run the detach steps (state copies and dispatchers forget each other);
//  6. drain "audio", then "ui".
//
// Everything is optional: missing pieces are skipped, so the composition
// root can add steps as the parts it builds come to exist.
struct MessageDomainShutdown
{
    WorkerHandler* workers = nullptr;
    TaskQueue* audioQueue = nullptr;
    TaskQueue* uiQueue = nullptr;
    std::vector<LinkableTaskFactory*> factoriesToUnlink;
    std::vector<std::function<void()>> detachSteps;

    void run() const;

    // The service to register as "MessageDomainDestructionService".
    static std::unique_ptr<DestructionService> createService (MessageDomainShutdown shutdown);
};
} // namespace lullspan
