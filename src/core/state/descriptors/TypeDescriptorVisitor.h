#pragma once

namespace lullspan
{
class ComplexTypeDescriptor;
class DiverseTypeDescriptor;
class PrimitiveTypeDescriptor;
class VariableDescriptor;

// A walk through a type without an object (the type-signature builder).
class TypeDescriptorVisitor
{
public:
    virtual ~TypeDescriptorVisitor() = default;

    virtual void visitPrimitive (const PrimitiveTypeDescriptor& descriptor) = 0;

    // Returns the visitor for the members, or null to skip them.
    virtual TypeDescriptorVisitor* beginClass (const ComplexTypeDescriptor& descriptor) = 0;
    virtual void visitMember (const VariableDescriptor& member) = 0;
    virtual void endClass (const ComplexTypeDescriptor& descriptor, TypeDescriptorVisitor* memberVisitor) = 0;

    // A model seen as a primitive: returns the visitor that is shown the
    // primitive, or null.
    virtual TypeDescriptorVisitor* beginProjection (const DiverseTypeDescriptor& descriptor) = 0;
    virtual void visitProjected (const PrimitiveTypeDescriptor& primitive) = 0;
    virtual void endProjection (const DiverseTypeDescriptor& descriptor) = 0;
};
} // namespace lullspan
