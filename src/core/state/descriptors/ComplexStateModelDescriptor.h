#pragma once

#include "core/state/descriptors/ClassDescriptor.h"
#include "core/state/descriptors/ComplexStateModelDescriptorBase.h"
#include "core/state/model/ComplexStateModel.h"

#include <type_traits>

namespace lullspan
{
// The description of a complex state class T: a class description that also
// lets a T node enumerate its member nodes.
template <typename T>
class ComplexStateModelDescriptor : public ClassDescriptor<T>, public ComplexStateModelDescriptorBase
{
public:
    explicit ComplexStateModelDescriptor (juce::String name) : ClassDescriptor<T> (std::move (name)) {}

    // Adds a member node `field` described by `type`.
    template <typename X, typename D>
    VariableDescriptor& addMemberField (const juce::String& name, X T::*field, const D& type)
    {
        static_assert (std::is_base_of_v<StateModel, X>, "members of a complex state are state nodes");
        VariableDescriptor& member = ClassDescriptor<T>::addMemberField (name, field, type);
        addMemberProvider (std::make_unique<FieldProvider<X>> (member, field));
        return member;
    }

    // Moves the members and their providers into the descriptor of a state
    // class derived from T (they come first there when moved first).
    template <typename Derived>
    void consumeToSubclassDescriptor (ComplexStateModelDescriptor<Derived>& target)
    {
        ClassDescriptor<T>::consumeToSubclassDescriptor (target);
        for (auto& provider : releaseMemberProviders())
            target.addMemberProvider (std::move (provider));
    }

private:
    template <typename X>
    class FieldProvider final : public MemberProvider
    {
    public:
        FieldProvider (const VariableDescriptor& memberDescriptor, X T::*memberField)
            : member (memberDescriptor), field (memberField)
        {
        }

        const VariableDescriptor& getMember() const override { return member; }

        StateModel& getModel (ComplexStateModel& owner) const override
        {
            static_assert (std::is_base_of_v<ComplexStateModel, T>, "T is a complex state class");
            return static_cast<T&> (owner).*field;
        }

    private:
        const VariableDescriptor& member;
        X T::*field;
    };
};
} // namespace lullspan
