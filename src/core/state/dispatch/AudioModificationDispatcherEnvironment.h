#pragma once

#include "core/state/dispatch/AudioModificationDispatcher.h"
#include "core/state/environment/StateModelModifierEnvironment.h"

#include <memory>

namespace lullspan
{
// Routes every change of an attached tree through the audio dispatcher
// (kind 2). Subtree roots that ask for it get acknowledgement data, shared
// down their subtree.
class AudioModificationDispatcherEnvironment final : public StateModelModifierEnvironment
{
public:
    explicit AudioModificationDispatcherEnvironment (std::shared_ptr<AudioModificationDispatcher> dispatcher,
                                                     std::set<int> nodeIndices = {});

    std::unique_ptr<StateModelModifier> createModifier (StateModel& node, const juce::String& memberName,
                                                        Context& context) override;

    AudioModificationDispatcher& getDispatcher() const noexcept { return *receiver; }
    const std::shared_ptr<AudioModificationDispatcher>& getSharedDispatcher() const noexcept { return receiver; }

private:
    std::shared_ptr<AudioModificationDispatcher> receiver;
};
} // namespace lullspan
