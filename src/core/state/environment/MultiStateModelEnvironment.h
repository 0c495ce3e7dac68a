#pragma once

#include "core/state/environment/StateModelEnvironment.h"

#include <memory>
#include <vector>

namespace lullspan
{
// Shows each node to several environments, in the order they were added.
class MultiStateModelEnvironment : public StateModelEnvironment
{
public:
    MultiStateModelEnvironment() = default;
    ~MultiStateModelEnvironment() override;

    MultiStateModelEnvironment (const MultiStateModelEnvironment&) = delete;
    MultiStateModelEnvironment& operator= (const MultiStateModelEnvironment&) = delete;

    // Appends and takes ownership.
    StateModelEnvironment& addEnvironment (std::unique_ptr<StateModelEnvironment> environment);

    // Appends without ownership; the environment must outlive this one.
    StateModelEnvironment& addEnvironmentRef (StateModelEnvironment& environment);

    void visit (StateModel& node, const juce::String& memberName, Context& context) override;

    const std::vector<StateModelEnvironment*>& getEnvironments() const noexcept { return environments; }

private:
    std::vector<StateModelEnvironment*> environments;
    std::vector<std::unique_ptr<StateModelEnvironment>> ownedEnvironments;
};
} // namespace lullspan
