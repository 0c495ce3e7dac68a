/*
 * Builds a type's signature by walking its description as a TypeDescriptorVisitor, then hashes it
 * with MD5. Each class or primitive opens a level that gathers its members' signatures, and
 * closing the level joins them and appends the result to the enclosing level.
 */
#include "core/state/descriptors/TypeDescriptorHashCreator.h"

#include "core/state/descriptors/ComplexTypeDescriptor.h"
#include "core/state/descriptors/DescriptorFlags.h"
#include "core/state/descriptors/DiverseTypeDescriptor.h"
#include "core/state/descriptors/PrimitiveTypeDescriptor.h"
#include "core/state/descriptors/VersionedTypeDescriptor.h"

#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>

namespace lullspan
{
juce::String TypeDescriptorHashCreator::createSignature (const TypeDescriptor& descriptor)
{
    TypeDescriptorHashCreator creator;
    // Only a versioned root gets a mark other than "-": openLevel saves this mark for the root and
    // resets it for everything nested.
    if (const auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&descriptor))
        if (const auto* current = versioned->getCurrentVersion())
            creator.currentMark = current->getName();

    descriptor.describe (creator);

    // levels starts with one list, which receives the root's signature; a walk that closed no
    // level leaves it empty and yields an empty text.
    const auto& root = creator.levels.front();
    return root.empty() ? juce::String() : root.front();
}

juce::String TypeDescriptorHashCreator::createHash (const TypeDescriptor& descriptor)
{
    const juce::String signature = createSignature (descriptor);
    return juce::MD5 (signature.toUTF8()).toHexString();
}

void TypeDescriptorHashCreator::openLevel()
{
    // The name and mark set for the value being opened are saved here and popped again in
    // closeLevel.
    nameStack.push_back (currentName);
    markStack.push_back (currentMark);
    levels.emplace_back();
    currentName = {};
    currentMark = "-";
}

void TypeDescriptorHashCreator::closeLevel (const juce::String& typeName)
{
    const juce::String name = nameStack.back();
    const juce::String mark = markStack.back();
    nameStack.pop_back();
    markStack.pop_back();

    auto members = std::move (levels.back());
    levels.pop_back();

    juce::String signature;
    if (name.isNotEmpty())
        signature << name << ":";
    signature << typeName << "/" << mark;

    if (! members.empty())
    {
        // Sorting makes the signature independent of member order: members title and active give
        // "(active:bool/-,title:string/-)".
        std::sort (members.begin(), members.end(),
                   [] (const juce::String& a, const juce::String& b) { return a.compare (b) < 0; });
        signature << "(" << juce::StringArray (members.data(), static_cast<int> (members.size())).joinIntoString (",")
                  << ")";
    }

    // Restores the enclosing class's state for its next member.
    levels.back().push_back (signature);
    currentName = name;
    currentMark = mark;
}

void TypeDescriptorHashCreator::visitPrimitive (const PrimitiveTypeDescriptor& descriptor)
{
    openLevel();
    closeLevel (descriptor.getTypeName());
}

TypeDescriptorVisitor* TypeDescriptorHashCreator::beginClass (const ComplexTypeDescriptor&)
{
    openLevel();
    return this;
}

void TypeDescriptorHashCreator::visitMember (const VariableDescriptor& member)
{
    // Transient members add nothing, so adding or removing one leaves the hash unchanged.
    if (member.hasFlag (TransientFlag::get()))
        return;
    currentName = member.getName();
    currentMark = "-";
    member.getType().describe (*this);
}

void TypeDescriptorHashCreator::endClass (const ComplexTypeDescriptor& descriptor, TypeDescriptorVisitor*)
{
    closeLevel (descriptor.getTypeName());
}

TypeDescriptorVisitor* TypeDescriptorHashCreator::beginProjection (const DiverseTypeDescriptor&)
{
    // Projections open no level of their own: visitProjected describes the primitive, so a member
    // gain projected onto float reads "gain:float/-".
    return this;
}

void TypeDescriptorHashCreator::visitProjected (const PrimitiveTypeDescriptor& primitive)
{
    primitive.describe (*this);
}

void TypeDescriptorHashCreator::endProjection (const DiverseTypeDescriptor&) {}
} // namespace lullspan
