#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
class StateModel;
class VariableDescriptor;

// A walk through a state tree, parents before children.
class StateModelVisitor
{
public:
    virtual ~StateModelVisitor() = default;

    // Called before the node's children; true descends into them. The member
    // descriptor is null where the node is no member of a described class.
    virtual bool enter (StateModel& node, const juce::String& memberName, const VariableDescriptor* member) = 0;

    // Called after the node's children, whatever enter answered.
    virtual void leave (StateModel& node, const juce::String& memberName, const VariableDescriptor* member) = 0;
};
} // namespace lullspan
