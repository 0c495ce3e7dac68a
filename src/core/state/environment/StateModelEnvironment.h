#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
class StateModel;
class VariableDescriptor;

// Something a domain attaches to every node of a state tree when the tree
// joins the domain: numbering, file paths, the dispatcher's modifiers. Told
// about every node once, parents before children, in member order.
class StateModelEnvironment
{
public:
    // Where the walk is while a node is visited.
    class Context
    {
    public:
        virtual ~Context() = default;

        // 0: the walk attaches the tree (the only walk of this system).
        virtual int getMode() const = 0;

        // The parent of the node being visited; null for the root.
        virtual StateModel* getParent() const = 0;

        // The member descriptor under which the node is a member of its
        // parent; null for the root.
        virtual const VariableDescriptor* getMemberDescriptor() const = 0;
    };

    static constexpr int attachMode = 0;

    virtual ~StateModelEnvironment() = default;

    virtual void visit (StateModel& node, const juce::String& memberName, Context& context) = 0;
};
} // namespace lullspan
