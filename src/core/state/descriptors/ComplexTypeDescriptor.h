#pragma once

#include "core/state/descriptors/TypeDescriptor.h"
#include "core/state/descriptors/VariableDescriptor.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace lullspan
{
// The description of a class: its type name and its members in declaration
// order. Members are found by name; a member added under a name already
// present replaces the earlier one in the name lookup (the list keeps both).
class ComplexTypeDescriptor : public TypeDescriptor
{
public:
    explicit ComplexTypeDescriptor (juce::String name) : TypeDescriptor (std::move (name)) {}
    ~ComplexTypeDescriptor() override;

    // Appends the member, taking ownership; its index is its position.
    VariableDescriptor& addMember (std::unique_ptr<VariableDescriptor> member);

    const std::vector<const VariableDescriptor*>& getMembers() const noexcept { return memberList; }
    int getNumMembers() const noexcept { return static_cast<int> (memberList.size()); }

    // The member of that name, or null.
    const VariableDescriptor* findMember (const juce::String& name) const;

    // Called by decoders after all members of object were read.
    virtual void afterDecode (void*) const {}

    void transcode (ValueVisitor& transcoder, void* object) const override;
    void describe (TypeDescriptorVisitor& visitor) const override;

protected:
    // Hands all members out (to the descriptor of a derived class) and
    // leaves this descriptor without members.
    std::vector<std::unique_ptr<VariableDescriptor>> releaseMembers();

private:
    std::vector<std::unique_ptr<VariableDescriptor>> ownedMembers;
    std::vector<const VariableDescriptor*> memberList;
    juce::HashMap<juce::String, const VariableDescriptor*> nameIndex;
};
} // namespace lullspan
