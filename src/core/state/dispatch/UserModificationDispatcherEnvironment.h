#pragma once

#include "core/state/dispatch/UserModificationDispatcher.h"
#include "core/state/environment/StateModelModifierEnvironment.h"

#include <memory>

namespace lullspan
{
class StateModelTreeTargetProvider;

// Routes every change of an attached tree through the user dispatcher
// (kind 3). Subtree roots get dispatcher data of their own (with an undo log
// when they ask for steps), shared down their subtree. Members flagged
// transient or not dirtying, and everything below them, change without
// making the state dirty.
class UserModificationDispatcherEnvironment final : public StateModelModifierEnvironment
{
public:
    UserModificationDispatcherEnvironment (StateModelTreeTargetProvider& targets,
                                           std::shared_ptr<UserModificationDispatcher> dispatcher,
                                           std::set<int> nodeIndices = {});

    std::unique_ptr<StateModelModifier> createModifier (StateModel& node, const juce::String& memberName,
                                                        Context& context) override;

    UserModificationDispatcher& getDispatcher() const noexcept { return *receiver; }
    const std::shared_ptr<UserModificationDispatcher>& getSharedDispatcher() const noexcept { return receiver; }

private:
    StateModelTreeTargetProvider& targetProvider;
    std::shared_ptr<UserModificationDispatcher> receiver;
};
} // namespace lullspan
