#pragma once

#include "core/state/StateTestSupport.h"

#include "core/state/environment/FilePathManager.h"
#include "core/state/environment/ModuleStateModelEnvironment.h"
#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/update/StateModelUpdateFactory.h"
#include "core/tasks/TaskQueue.h"

#include <memory>
#include <vector>

namespace lullspan::test
{
// Keeps what it is given, so that tests see where payloads end.
struct KeepingDisposer final : Disposer
{
    void dispose (std::shared_ptr<void>& object) override { kept.push_back (std::exchange (object, {})); }
    void dispose (Deletable* object) override { delete object; }
    void dispose (juce::String& text) override { texts.push_back (std::exchange (text, {})); }

    std::vector<std::shared_ptr<void>> kept;
    std::vector<juce::String> texts;
};

// One state copy without dispatchers, with its queue and update factory: its nodes change through their direct
// modifiers when an update is performed.
struct Copy
{
    explicit Copy (int count = 4)
    {
        environment.attachStateModel (holder);
        queue = std::make_unique<TaskQueue> (16);
        queue->setName ("copy");
        factory = static_cast<StateModelUpdateFactory*> (
            &queue->addTaskFactory (std::make_unique<StateModelUpdateFactory> (context, count)));
    }

    void drain() { queue->drain(); }
    int level() const { return holder.item.level.getNodeIndex(); }

    FilePathManager filePaths;
    ModuleStateModelEnvironment environment { "copy", filePaths };
    TestHolder holder;
    KeepingDisposer disposer;
    StateModelUpdateFactoryContext context { holder, environment.getTargetProvider(), &disposer };
    std::unique_ptr<TaskQueue> queue;
    StateModelUpdateFactory* factory = nullptr;
};
} // namespace lullspan::test
