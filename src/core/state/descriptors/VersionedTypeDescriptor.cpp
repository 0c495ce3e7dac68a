/*
 * Decodes versioned documents by following each version's target chain to a version without a
 * target, and registers versions by name.
 */
#include "core/state/descriptors/VersionedTypeDescriptor.h"

namespace lullspan
{
void VersionedTypeDescriptor::ValueTreeVersion::decode (ValueTreeAccessor& accessor, void* object,
                                                        ServiceProvider* provider) const
{
    const AbstractTypeVersion* next = getTarget();
    // A version without a target decodes with the class description; one not yet added has no
    // owner and does nothing.
    if (next == nullptr)
    {
        if (getOwner() != nullptr)
            accessor.decodeTree (getOwner()->getInnerDescriptor(), object);
        return;
    }

    // The tree is converted first, then marked with the target's name, so the target treats it as
    // its own; a "1"→"2"→"3" chain converts twice and "3" decodes.
    if (converter)
        converter (accessor, provider);
    static const juce::Identifier versionProperty ("version");
    accessor.getTree().setProperty (versionProperty, next->getName(), nullptr);
    next->decode (accessor, object, provider);
}

VersionedTypeDescriptor::VersionedTypeDescriptor (std::unique_ptr<ComplexTypeDescriptor> classDescriptor)
    : inner (std::move (classDescriptor))
{
    jassert (inner != nullptr);
}

VersionedTypeDescriptor::~VersionedTypeDescriptor() = default;

const VersionedTypeDescriptor::AbstractTypeVersion&
    VersionedTypeDescriptor::addVersion (std::unique_ptr<AbstractTypeVersion> version)
{
    jassert (version != nullptr);
    // A target must be an earlier version of this descriptor, which keeps
    // the chains of targets finite.
    jassert (version->getTarget() == nullptr || version->getTarget()->getOwner() == this);

    version->owner = this;
    const AbstractTypeVersion& added = *version;
    versions.push_back (std::move (version));
    // A duplicate name is still appended to versions, but lookup keeps the first one.
    if (! versionIndex.contains (added.getName()))
        versionIndex.set (added.getName(), &added);
    return added;
}

const VersionedTypeDescriptor::AbstractTypeVersion* VersionedTypeDescriptor::findVersion (const juce::String& name) const
{
    // HashMap's operator[] yields null for an unknown name.
    return versionIndex[name];
}
} // namespace lullspan
