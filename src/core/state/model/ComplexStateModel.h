#pragma once

#include "core/state/model/StateModel.h"
#include "core/state/modifiers/DirectComplexStateModifier.h"

#include <memory>
#include <vector>

namespace lullspan
{
class ComplexStateModelDescriptorBase;

// A state node made of named member nodes. The members are fields of the
// derived class, listed in the order of its class description; the complex
// node neither owns nor deletes them. The member list is built on first use
// and never changes afterwards.
class ComplexStateModel : public StateModel
{
public:
    ComplexStateModel();
    ~ComplexStateModel() override;

    // {index, end of the last member's range}, or a one-index range without
    // members.
    IndexRange getIndexRange() const override;

    StateModelModifier& getDirectModifier() override { return direct; }

    // A new default instance filled with this node's values through its
    // direct modifier; null when the class cannot make instances.
    std::unique_ptr<StateModel> clone() const override;

    // Visits every member with its name and member descriptor.
    void accept (StateModelVisitor& visitor) override;

    // A new default instance of the concrete class, or null.
    virtual std::unique_ptr<ComplexStateModel> createNew() const = 0;

    // The member-model view of the class description. By default looked up
    // once from getTypeDescriptor (through a versioned description to the
    // class it wraps) and cached; null when the type has none.
    virtual const ComplexStateModelDescriptorBase* getClassDescriptor() const;

    int getNumMembers() const;
    StateModel* getMember (int position);
    const StateModel* getMember (int position) const;

private:
    void resolveMembers() const;

    mutable const ComplexStateModelDescriptorBase* classDescriptorCache = nullptr;
    mutable bool membersResolved = false;
    mutable std::vector<StateModel*> members;
    DirectComplexStateModifier direct;
};
} // namespace lullspan
