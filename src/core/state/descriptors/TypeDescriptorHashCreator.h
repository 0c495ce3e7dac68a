#pragma once

#include "core/state/descriptors/TypeDescriptorVisitor.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace lullspan
{
class TypeDescriptor;

// Builds a type's canonical signature. A value of type D under the name N
// with the version mark V reads N + ":" (when N is not empty), D's type
// name, "/", V; a class with persistent members adds "(" + their signatures,
// each under its member name with mark "-", sorted by code point and joined
// by "," + ")". V is the first version's name at the root of a versioned
// description and "-" everywhere else. Transient members are left out.
//
// Example: Item/1(active:bool/-,title:string/-)
class TypeDescriptorHashCreator final : public TypeDescriptorVisitor
{
public:
    static juce::String createSignature (const TypeDescriptor& descriptor);

    // The MD5 digest of the signature's UTF-8 bytes as 32 lower-case
    // hexadecimal digits.
    static juce::String createHash (const TypeDescriptor& descriptor);

    void visitPrimitive (const PrimitiveTypeDescriptor& descriptor) override;
    TypeDescriptorVisitor* beginClass (const ComplexTypeDescriptor& descriptor) override;
    void visitMember (const VariableDescriptor& member) override;
    void endClass (const ComplexTypeDescriptor& descriptor, TypeDescriptorVisitor* memberVisitor) override;
    TypeDescriptorVisitor* beginProjection (const DiverseTypeDescriptor& descriptor) override;
    void visitProjected (const PrimitiveTypeDescriptor& primitive) override;
    void endProjection (const DiverseTypeDescriptor& descriptor) override;

private:
    TypeDescriptorHashCreator() = default;

    void openLevel();
    void closeLevel (const juce::String& typeName);

    juce::String currentName;
    juce::String currentMark { "-" };
    std::vector<juce::String> nameStack;
    std::vector<juce::String> markStack;
    std::vector<std::vector<juce::String>> levels { {} };
};
} // namespace lullspan
