#pragma once

#include "core/state/environment/StateModelEnvironment.h"
#include "core/state/model/StateModelVisitor.h"

#include <vector>

namespace lullspan
{
// Walks a tree and shows each node to an environment, with the node's
// parent on top of its stack while the node is visited.
class StateModelEnvironmentVisitor final : public StateModelVisitor, public StateModelEnvironment::Context
{
public:
    StateModelEnvironmentVisitor (StateModelEnvironment& environmentToUse, int walkMode);

    // Visits node, then pushes it; always descends.
    bool enter (StateModel& node, const juce::String& memberName, const VariableDescriptor* member) override;
    void leave (StateModel& node, const juce::String& memberName, const VariableDescriptor* member) override;

    int getMode() const override { return mode; }
    StateModel* getParent() const override { return parents.back(); }
    const VariableDescriptor* getMemberDescriptor() const override { return memberDescriptor; }

private:
    StateModelEnvironment& environment;
    int mode;
    std::vector<StateModel*> parents;
    const VariableDescriptor* memberDescriptor = nullptr;
};
} // namespace lullspan
