#pragma once

#include "core/state/descriptors/ClassDescriptor.h"

#include <memory>

namespace lullspan
{
// Builds the description D of class T:
//
//     auto d = ClassDescriptorBuilder<Item> ("Item")
//                  .member ("title", &Item::title, stringDescriptor)
//                  .member ("cache", &Item::cache, stringDescriptor).flag (TransientFlag::get())
//                  .build();
//
// A flag call applies to the member added last.
template <typename T, typename D = ClassDescriptor<T>>
class ClassDescriptorBuilder
{
public:
    explicit ClassDescriptorBuilder (const juce::String& typeName) : descriptor (std::make_unique<D> (typeName)) {}

    template <typename X, typename MemberDescriptor>
    ClassDescriptorBuilder& member (const juce::String& name, X T::*field, const MemberDescriptor& type)
    {
        lastMember = &descriptor->addMemberField (name, field, type);
        return *this;
    }

    ClassDescriptorBuilder& flag (const TypeDescriptor::Flag& f)
    {
        jassert (lastMember != nullptr);
        if (lastMember != nullptr)
            lastMember->addFlag (f);
        return *this;
    }

    // Takes over the members of a base class's description (which is left
    // empty); called before any own member, they come first.
    template <typename BaseDescriptor>
    ClassDescriptorBuilder& inheritMembers (BaseDescriptor& base)
    {
        base.consumeToSubclassDescriptor (*descriptor);
        lastMember = nullptr;
        return *this;
    }

    D& get() noexcept { return *descriptor; }

    std::unique_ptr<D> build()
    {
        lastMember = nullptr;
        return std::move (descriptor);
    }

private:
    std::unique_ptr<D> descriptor;
    VariableDescriptor* lastMember = nullptr;
};
} // namespace lullspan
