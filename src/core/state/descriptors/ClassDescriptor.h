#pragma once

#include "core/state/descriptors/ComplexTypeDescriptor.h"
#include "core/state/descriptors/DescribedObject.h"

#include <memory>
#include <type_traits>

namespace lullspan
{
// The description of the C++ class T.
template <typename T>
class ClassDescriptor : public ComplexTypeDescriptor
{
public:
    using ObjectType = T;

    explicit ClassDescriptor (juce::String name) : ComplexTypeDescriptor (std::move (name)) {}

    Instance create() const override
    {
        if constexpr (std::is_default_constructible_v<T> && ! std::is_abstract_v<T>)
            return makeInstance (new T());
        else
            return noInstance();
    }

    bool hasNoContent (const void* object) const override
    {
        return object != nullptr && hasNoContentFor (*static_cast<const T*> (object));
    }

    // Whether an object of the class is written as an empty node.
    virtual bool hasNoContentFor (const T&) const { return false; }

    // Adds the data member `field`, described by `type`.
    template <typename X, typename D>
    VariableDescriptor& addMemberField (const juce::String& name, X T::*field, const D& type)
    {
        using Described = typename DescribedObject<D, X>::type;
        static_assert (std::is_convertible_v<X*, Described*>, "the member type must be what its descriptor describes");

        return addMember (std::make_unique<VariableDescriptor> (
            name, type, [field] (void* object) -> void*
            {
                Described* member = &(static_cast<T*> (object)->*field);
                return member;
            }));
    }

    // Moves every member into the descriptor of a class derived from T;
    // the moved members reach their objects through the derived object's T
    // part. This descriptor is left without members.
    template <typename Derived>
    void consumeToSubclassDescriptor (ClassDescriptor<Derived>& target)
    {
        static_assert (std::is_base_of_v<T, Derived>, "members move to a derived class only");
        for (auto& member : releaseMembers())
        {
            member->reachThrough ([] (void* object) -> void*
                                  { return static_cast<T*> (static_cast<Derived*> (object)); });
            target.addMember (std::move (member));
        }
    }
};
} // namespace lullspan
