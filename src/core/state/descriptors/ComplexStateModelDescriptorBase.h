#pragma once

#include <memory>
#include <vector>

namespace lullspan
{
class ComplexStateModel;
class StateModel;
class VariableDescriptor;

// The member-model view of a state class's description: for every member, in
// member order, how to reach the member node inside a complex node.
class ComplexStateModelDescriptorBase
{
public:
    class MemberProvider
    {
    public:
        virtual ~MemberProvider() = default;

        virtual const VariableDescriptor& getMember() const = 0;
        virtual StateModel& getModel (ComplexStateModel& owner) const = 0;
    };

    virtual ~ComplexStateModelDescriptorBase() = default;

    const std::vector<std::unique_ptr<MemberProvider>>& getMemberProviders() const noexcept { return providers; }

    // Used while a description is built.
    void addMemberProvider (std::unique_ptr<MemberProvider> provider) { providers.push_back (std::move (provider)); }

protected:
    std::vector<std::unique_ptr<MemberProvider>> releaseMemberProviders()
    {
        auto released = std::move (providers);
        providers.clear();
        return released;
    }

private:
    std::vector<std::unique_ptr<MemberProvider>> providers;
};
} // namespace lullspan
