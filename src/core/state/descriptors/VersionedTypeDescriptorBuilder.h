#pragma once

#include "core/state/descriptors/ClassDescriptorBuilder.h"
#include "core/state/descriptors/VersionedTypeDescriptor.h"

#include <memory>

namespace lullspan
{
// Builds a versioned description of class T: members and flags as with
// ClassDescriptorBuilder, then versions in order, the current one first.
// The first version call wraps the class description; a version with a
// target names an earlier version.
template <typename T, typename D = ClassDescriptor<T>>
class VersionedTypeDescriptorBuilder
{
public:
    using Version = VersionedTypeDescriptor::AbstractTypeVersion;

    explicit VersionedTypeDescriptorBuilder (const juce::String& typeName) : classBuilder (typeName) {}

    template <typename X, typename MemberDescriptor>
    VersionedTypeDescriptorBuilder& member (const juce::String& name, X T::*field, const MemberDescriptor& type)
    {
        jassert (versioned == nullptr);
        classBuilder.member (name, field, type);
        return *this;
    }

    VersionedTypeDescriptorBuilder& flag (const TypeDescriptor::Flag& f)
    {
        classBuilder.flag (f);
        return *this;
    }

    template <typename BaseDescriptor>
    VersionedTypeDescriptorBuilder& inheritMembers (BaseDescriptor& base)
    {
        classBuilder.inheritMembers (base);
        return *this;
    }

    // A version read from document trees; with a target name, its trees are
    // converted (optionally) and handed to that version.
    VersionedTypeDescriptorBuilder& version (const juce::String& name, const juce::String& targetName = {},
                                             VersionedTypeDescriptor::ValueTreeVersion::Converter converter = {})
    {
        const Version* target = findTarget (targetName);
        if (targetName.isEmpty() || target != nullptr)
            wrapped().addVersion (std::make_unique<VersionedTypeDescriptor::ValueTreeVersion> (name, target,
                                                                                              std::move (converter)));
        return *this;
    }

    // A version whose records of type S are converted into trees of the
    // version named targetName.
    template <typename S>
    VersionedTypeDescriptorBuilder& recordVersion (const juce::String& name, const juce::String& targetName,
                                                   typename VersionedTypeDescriptor::ToValueTreeVersion<S>::Converter converter)
    {
        if (const Version* target = findTarget (targetName))
            wrapped().addVersion (std::make_unique<VersionedTypeDescriptor::ToValueTreeVersion<S>> (name, target,
                                                                                                   std::move (converter)));
        return *this;
    }

    // The versioned description, or the plain class description when no
    // version was added.
    std::unique_ptr<TypeDescriptor> build()
    {
        if (versioned != nullptr)
            return std::move (versioned);
        return classBuilder.build();
    }

private:
    VersionedTypeDescriptor& wrapped()
    {
        if (versioned == nullptr)
            versioned = std::make_unique<VersionedTypeDescriptor> (classBuilder.build());
        return *versioned;
    }

    const Version* findTarget (const juce::String& targetName)
    {
        if (targetName.isEmpty())
            return nullptr;
        const Version* target = versioned != nullptr ? versioned->findVersion (targetName) : nullptr;
        jassert (target != nullptr); // a target must have been added before
        return target;
    }

    ClassDescriptorBuilder<T, D> classBuilder;
    std::unique_ptr<VersionedTypeDescriptor> versioned;
};
} // namespace lullspan
