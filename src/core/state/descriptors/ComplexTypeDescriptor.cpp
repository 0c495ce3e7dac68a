/*
 * Keeps a class description's members as owned pointers, as an ordered list and in a name index,
 * and walks the list to transcode an object or describe the type.
 */
#include "core/state/descriptors/ComplexTypeDescriptor.h"

#include "core/state/descriptors/TypeDescriptorVisitor.h"
#include "core/state/descriptors/ValueVisitor.h"

namespace lullspan
{
ComplexTypeDescriptor::~ComplexTypeDescriptor() = default;

VariableDescriptor& ComplexTypeDescriptor::addMember (std::unique_ptr<VariableDescriptor> member)
{
    jassert (member != nullptr);
    VariableDescriptor& added = *member;
    added.owner = this;
    // Read before the push, so the first member gets 0 and the second gets 1.
    added.index = static_cast<int> (memberList.size());
    ownedMembers.push_back (std::move (member));
    memberList.push_back (&added);
    // set overwrites an existing name, so lookups find the newest member of that name.
    nameIndex.set (added.getName(), &added);
    return added;
}

const VariableDescriptor* ComplexTypeDescriptor::findMember (const juce::String& name) const
{
    return nameIndex[name];
}

void ComplexTypeDescriptor::transcode (ValueVisitor& transcoder, void* object) const
{
    ValueVisitor* child = transcoder.beginClass (*this, object);
    // A null child skips the members, but endClass still runs, so begin and end stay paired.
    if (child != nullptr)
        for (const auto* member : memberList)
            member->transcode (*child, object);
    transcoder.endClass (*this, object, child);
}

void ComplexTypeDescriptor::describe (TypeDescriptorVisitor& visitor) const
{
    TypeDescriptorVisitor* memberVisitor = visitor.beginClass (*this);
    if (memberVisitor != nullptr)
        for (const auto* member : memberList)
            memberVisitor->visitMember (*member);
    visitor.endClass (*this, memberVisitor);
}

std::vector<std::unique_ptr<VariableDescriptor>> ComplexTypeDescriptor::releaseMembers()
{
    auto released = std::move (ownedMembers);
    // The list and the index point into the released members, so they are emptied too.
    ownedMembers.clear();
    memberList.clear();
    nameIndex.clear();
    return released;
}
} // namespace lullspan
