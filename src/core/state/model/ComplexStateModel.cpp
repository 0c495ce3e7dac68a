/*
 * Gives a compound state node its members lazily: the class descriptor, found once through the
 * type descriptor and unwrapped from a versioned one, lists member providers, and each provider
 * yields the member node inside this object. Member count, lookup, index range and visiting all
 * resolve that list first, and cloning copies into a createNew instance through the current
 * modifier.
 */
#include "core/state/model/ComplexStateModel.h"

#include "core/state/descriptors/ComplexStateModelDescriptorBase.h"
#include "core/state/descriptors/VariableDescriptor.h"
#include "core/state/descriptors/VersionedTypeDescriptor.h"
#include "core/state/model/StateModelVisitor.h"

#include <algorithm>
#include <limits>

namespace lullspan
{
ComplexStateModel::ComplexStateModel() : direct (*this) {}

ComplexStateModel::~ComplexStateModel()
{
    releaseInstalledModifier();
}

const ComplexStateModelDescriptorBase* ComplexStateModel::getClassDescriptor() const
{
    // Cached after the first lookup; a type that is not a class description leaves the cache null,
    // so the lookup repeats on each call.
    if (classDescriptorCache == nullptr)
    {
        const TypeDescriptor* type = &getTypeDescriptor();
        if (const auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (type))
            type = &versioned->getInnerDescriptor();
        classDescriptorCache = dynamic_cast<const ComplexStateModelDescriptorBase*> (type);
    }
    return classDescriptorCache;
}

void ComplexStateModel::resolveMembers() const
{
    if (membersResolved)
        return;
    // Set before resolving, so a node without a class descriptor resolves once to no members
    // instead of retrying.
    membersResolved = true;

    const auto* descriptor = getClassDescriptor();
    if (descriptor == nullptr)
        return;

    auto& self = const_cast<ComplexStateModel&> (*this);
    const auto& providers = descriptor->getMemberProviders();
    members.reserve (providers.size());
    for (const auto& provider : providers)
        members.push_back (&provider->getModel (self));
}

int ComplexStateModel::getNumMembers() const
{
    resolveMembers();
    return static_cast<int> (members.size());
}

StateModel* ComplexStateModel::getMember (int position)
{
    resolveMembers();
    if (position < 0 || position >= static_cast<int> (members.size()))
        return nullptr;
    return members[static_cast<std::size_t> (position)];
}

const StateModel* ComplexStateModel::getMember (int position) const
{
    return const_cast<ComplexStateModel&> (*this).getMember (position);
}

StateModel::IndexRange ComplexStateModel::getIndexRange() const
{
    resolveMembers();
    const int first = getNodeIndex();
    // A node without members still spans its own index, so index 5 gives 5 to 6, except at the int
    // maximum, where adding one would overflow.
    if (members.empty())
    {
        if (first == std::numeric_limits<int>::max())
            return { first, first };
        return { first, first + 1 };
    }
    // Otherwise the span ends where the last member's span ends, never before the node's own
    // index.
    return { first, std::max (first, members.back()->getIndexRange().end) };
}

std::unique_ptr<StateModel> ComplexStateModel::clone() const
{
    std::unique_ptr<ComplexStateModel> copy = createNew();
    if (copy == nullptr)
        return nullptr;

    StateUpdateContext context;
    copy->getModifier().copyFrom (*this, context);
    return copy;
}

void ComplexStateModel::accept (StateModelVisitor& visitor)
{
    resolveMembers();
    const auto* descriptor = getClassDescriptor();
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        const VariableDescriptor& member = descriptor->getMemberProviders()[i]->getMember();
        StateModel& node = *members[i];
        if (visitor.enter (node, member.getName(), &member))
            node.accept (visitor);
        visitor.leave (node, member.getName(), &member);
    }
}
} // namespace lullspan
