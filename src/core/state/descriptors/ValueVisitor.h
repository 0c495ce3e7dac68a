#pragma once

namespace lullspan
{
class ComplexTypeDescriptor;
class DiverseTypeDescriptor;
class PrimitiveTypeDescriptor;
class ServiceProvider;
class VariableDescriptor;

// A transcoder: what a type descriptor walks an object with (the document
// encoder and decoder). The descriptor calls back per kind of type.
class ValueVisitor
{
public:
    virtual ~ValueVisitor() = default;

    virtual ServiceProvider* getServiceProvider() const = 0;

    // The direction questions: whether the transcoder takes values out of
    // objects (an encoder), puts values into them (a decoder), or both.
    virtual bool takesAndPutsValues() const = 0;
    virtual bool takesValuesOut() const = 0;
    virtual bool putsValuesIn() const = 0;

    // value points to an instance of the primitive's type.
    virtual void transcodePrimitive (const PrimitiveTypeDescriptor& descriptor, void* value) = 0;

    // Returns the transcoder for the members, or null to skip them. The
    // result is handed back to endClass, which disposes of it.
    virtual ValueVisitor* beginClass (const ComplexTypeDescriptor& descriptor, void* object) = 0;
    virtual void transcodeMember (const VariableDescriptor& member, void* memberObject) = 0;
    virtual void endClass (const ComplexTypeDescriptor& descriptor, void* object, ValueVisitor* child) = 0;

    // A model seen as a primitive: returns the transcoder to use inside, or null.
    virtual ValueVisitor* beginProjection (const DiverseTypeDescriptor& descriptor, void* object) = 0;
    virtual void transcodeProjected (const PrimitiveTypeDescriptor& primitive, void* value) = 0;
    virtual void endProjection (const DiverseTypeDescriptor& descriptor, void* object, ValueVisitor* inner) = 0;
};
} // namespace lullspan
