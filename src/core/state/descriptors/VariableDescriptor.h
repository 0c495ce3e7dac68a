#pragma once

#include "core/state/descriptors/TypeDescriptor.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace lullspan
{
class ComplexTypeDescriptor;
class ValueVisitor;

// A member of a described class: its name, its type, its flags, its position
// in the owner's member list and the accessor that finds the member object
// inside an owner object.
class VariableDescriptor
{
public:
    // From an owner object to the member object, as the member's type
    // descriptor expects it.
    using Accessor = std::function<void* (void*)>;

    VariableDescriptor (juce::String memberName, const TypeDescriptor& memberType, Accessor memberAccessor)
        : name (std::move (memberName)), type (&memberType), accessor (std::move (memberAccessor))
    {
    }

    const juce::String& getName() const noexcept { return name; }
    const TypeDescriptor& getType() const noexcept { return *type; }
    const ComplexTypeDescriptor* getOwner() const noexcept { return owner; }

    // Position in the owner's member list; -1 until added.
    int getIndex() const noexcept { return index; }

    const std::vector<const TypeDescriptor::Flag*>& getFlags() const noexcept { return flags; }
    bool hasFlag (const TypeDescriptor::Flag& flag) const noexcept;
    void addFlag (const TypeDescriptor::Flag& flag) { flags.push_back (&flag); }

    void* getMember (void* ownerObject) const { return accessor (ownerObject); }
    const void* getMember (const void* ownerObject) const { return accessor (const_cast<void*> (ownerObject)); }

    // Hands the member object of ownerObject to the transcoder's member operation.
    void transcode (ValueVisitor& transcoder, void* ownerObject) const;

    // Lets the member be reached from objects that contain the former owner:
    // toFormerOwner turns such an object into the former owner object.
    void reachThrough (std::function<void* (void*)> toFormerOwner);

private:
    friend class ComplexTypeDescriptor;

    juce::String name;
    const TypeDescriptor* type;
    Accessor accessor;
    const ComplexTypeDescriptor* owner = nullptr;
    int index = -1;
    std::vector<const TypeDescriptor::Flag*> flags;
};
} // namespace lullspan
