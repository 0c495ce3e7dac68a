#pragma once

#include "core/state/descriptors/ComplexTypeDescriptor.h"
#include "core/state/descriptors/ValueTreeAccessor.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace lullspan
{
class ServiceProvider;

// A class description with document versions. The first version is the
// current one; older versions bring their documents to a newer version.
class VersionedTypeDescriptor final : public TypeDescriptor
{
public:
    class AbstractTypeVersion
    {
    public:
        // target: the version this one's documents are brought to, or null.
        AbstractTypeVersion (juce::String versionName, const AbstractTypeVersion* targetVersion)
            : name (std::move (versionName)), target (targetVersion)
        {
        }
        virtual ~AbstractTypeVersion() = default;

        const juce::String& getName() const noexcept { return name; }
        const AbstractTypeVersion* getTarget() const noexcept { return target; }
        const VersionedTypeDescriptor* getOwner() const noexcept { return owner; }

        // 0 for versions read from document trees, 1 for versions converted
        // from other records.
        virtual int kind() const = 0;

        virtual void decode (ValueTreeAccessor& accessor, void* object, ServiceProvider* provider) const = 0;

    private:
        friend class VersionedTypeDescriptor;

        juce::String name;
        const AbstractTypeVersion* target;
        const VersionedTypeDescriptor* owner = nullptr;
    };

    // A version whose documents are trees. Without a target its trees are
    // decoded with the class description; with one, the optional converter
    // rewrites the tree, the tree is marked with the target's name and the
    // target decodes it.
    class ValueTreeVersion final : public AbstractTypeVersion
    {
    public:
        using Converter = std::function<void (ValueTreeAccessor&, ServiceProvider*)>;

        explicit ValueTreeVersion (juce::String versionName, const AbstractTypeVersion* targetVersion = nullptr,
                                   Converter treeConverter = {})
            : AbstractTypeVersion (std::move (versionName), targetVersion), converter (std::move (treeConverter))
        {
        }

        int kind() const override { return 0; }
        void decode (ValueTreeAccessor& accessor, void* object, ServiceProvider* provider) const override;

    private:
        Converter converter;
    };

    // A version whose documents are records of type S, converted into a tree
    // of the target version by whoever reads them; never decoded as a tree.
    template <typename S>
    class ToValueTreeVersion final : public AbstractTypeVersion
    {
    public:
        using Converter = std::function<void (const S*, ValueTreeAccessor&, ServiceProvider*)>;

        ToValueTreeVersion (juce::String versionName, const AbstractTypeVersion* targetVersion, Converter recordConverter)
            : AbstractTypeVersion (std::move (versionName), targetVersion), converter (std::move (recordConverter))
        {
        }

        int kind() const override { return 1; }
        void decode (ValueTreeAccessor&, void*, ServiceProvider*) const override {}

        // Fills the accessor's tree from the record.
        void convert (const S* record, ValueTreeAccessor& accessor, ServiceProvider* provider) const
        {
            if (converter)
                converter (record, accessor, provider);
        }

    private:
        Converter converter;
    };

    explicit VersionedTypeDescriptor (std::unique_ptr<ComplexTypeDescriptor> classDescriptor);
    ~VersionedTypeDescriptor() override;

    const ComplexTypeDescriptor& getInnerDescriptor() const noexcept { return *inner; }

    // Appends the version. Lookup by name keeps the first version of a name.
    const AbstractTypeVersion& addVersion (std::unique_ptr<AbstractTypeVersion> version);

    // The version of that name, or null.
    const AbstractTypeVersion* findVersion (const juce::String& name) const;

    const std::vector<std::unique_ptr<AbstractTypeVersion>>& getVersions() const noexcept { return versions; }

    // The current version (the first added), or null before any was added.
    const AbstractTypeVersion* getCurrentVersion() const noexcept
    {
        return versions.empty() ? nullptr : versions.front().get();
    }

    Instance create() const override { return inner->create(); }
    void transcode (ValueVisitor& transcoder, void* object) const override { inner->transcode (transcoder, object); }
    bool hasNoContent (const void* object) const override { return inner->hasNoContent (object); }
    void describe (TypeDescriptorVisitor& visitor) const override { inner->describe (visitor); }

private:
    std::unique_ptr<ComplexTypeDescriptor> inner;
    std::vector<std::unique_ptr<AbstractTypeVersion>> versions;
    juce::HashMap<juce::String, const AbstractTypeVersion*> versionIndex;
};
} // namespace lullspan
