#pragma once

#include "core/services/Service.h"
#include "core/state/environment/ModificationTargetProvider.h"
#include "core/state/environment/StateModelEnvironment.h"
#include "core/state/model/StateUpdateContext.h"

#include <vector>

namespace lullspan
{
class StateModel;
class StateModelModification;
class StateModelModifier;

// Numbers the nodes of an attached tree in the order of the walk (the root
// gets 0) and finds them again by that number. Both state copies have the
// same class and member order, so they number their nodes identically and
// changes can travel between them by index.
class StateModelTreeTargetProvider final
    : public ModificationTargetProvider<StateModelModifier, StateUpdateContext, StateModelModification>,
      public StateModelEnvironment,
      public Service
{
public:
    explicit StateModelTreeTargetProvider (juce::String environmentName, juce::String separatorText = ":");

    StateModelModifier* resolveTarget (const StateModelModification& record) override;
    StateUpdateContext makeContext (StateModelModifier& modifier) override;

    // Gives the node the next number and lists it.
    void visit (StateModel& node, const juce::String& memberName, Context& context) override;

    // The node of that number, or null outside the list.
    StateModel* getNode (int index) const noexcept;
    int getNodeCount() const noexcept { return static_cast<int> (nodes.size()); }

    const juce::String& getName() const noexcept { return name; }
    const juce::String& getSeparator() const noexcept { return separator; }

private:
    juce::String separator;
    juce::String name;
    std::vector<StateModel*> nodes;
};
} // namespace lullspan
