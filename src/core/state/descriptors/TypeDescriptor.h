#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace lullspan
{
class TypeDescriptorVisitor;
class ValueVisitor;

// The run-time description of a state type: its name, its members and their
// types, its flags and its document versions. A descriptor knows no document
// format: it drives a transcoder (ValueVisitor) through an object, or a
// TypeDescriptorVisitor through the type alone.
//
// Descriptors are built once per type, live until process exit, are never
// changed after building and may be used from any thread.
class TypeDescriptor
{
public:
    // A marker on a type or member, without data. Each flag kind has one
    // instance; flags are compared by address.
    class Flag
    {
    public:
        virtual ~Flag() = default;

    protected:
        Flag() = default;
        Flag (const Flag&) = delete;
        Flag& operator= (const Flag&) = delete;
    };

    // An owned instance of a described type; deleting it runs the type's
    // own destructor.
    using Instance = std::unique_ptr<void, void (*) (void*)>;

    explicit TypeDescriptor (juce::String name = {}) : typeName (std::move (name)) {}
    virtual ~TypeDescriptor() = default;

    TypeDescriptor (const TypeDescriptor&) = delete;
    TypeDescriptor& operator= (const TypeDescriptor&) = delete;

    const juce::String& getTypeName() const noexcept { return typeName; }

    // A new default instance, or none where the type cannot make one.
    virtual Instance create() const = 0;

    // Walks object (an instance of the described type) with an encoder or decoder.
    virtual void transcode (ValueVisitor& transcoder, void* object) const = 0;

    // True when object is to be written as an empty node.
    virtual bool hasNoContent (const void*) const { return false; }

    // Walks the type without an object.
    virtual void describe (TypeDescriptorVisitor& visitor) const = 0;

    // A flag on the type itself.
    virtual bool hasFlag (const Flag&) const { return false; }

    static Instance noInstance() noexcept { return Instance (nullptr, [] (void*) {}); }

    template <typename T>
    static Instance makeInstance (T* object) noexcept
    {
        return Instance (object, [] (void* o) { delete static_cast<T*> (o); });
    }

protected:
    void setTypeName (const juce::String& name) { typeName = name; }

private:
    juce::String typeName;
};
} // namespace lullspan
