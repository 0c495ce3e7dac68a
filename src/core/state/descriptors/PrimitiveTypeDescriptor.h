#pragma once

#include "core/state/descriptors/TypeDescriptor.h"
#include "core/state/descriptors/TypeDescriptorVisitor.h"
#include "core/state/descriptors/ValueVisitor.h"

#include <juce_core/juce_core.h>

namespace lullspan
{
// The description of a primitive value type (bool, int, float, text). A
// transcoder meets it through transcodePrimitive and reads or writes the value
// through the type-erased conversions below (value points to an instance of
// the described type).
class PrimitiveTypeDescriptor : public TypeDescriptor
{
public:
    using TypeDescriptor::TypeDescriptor;

    void transcode (ValueVisitor& transcoder, void* value) const override
    {
        transcoder.transcodePrimitive (*this, value);
    }

    void describe (TypeDescriptorVisitor& visitor) const override { visitor.visitPrimitive (*this); }

    virtual juce::var valueToVar (const void* value) const = 0;
    virtual void valueFromVar (const juce::var& source, void* value) const = 0;
    virtual juce::String valueToString (const void* value) const = 0;
    virtual void valueFromString (const juce::String& text, void* value) const = 0;
};

// The process-wide descriptor of the primitive T, instanced for bool ("bool"),
// int ("int"), float ("float") and juce::String ("string").
//
// Texts: bool "t"/"f", read as true when the first character is t, T, y, Y
// or 1; int in decimal, read like atoi; float in general format with six
// significant digits, read as a number (0 without one); text as itself.
// Values are kept in vars as bool, int, double and string.
template <typename T>
class ConcretePrimitiveTypeDescriptor final : public PrimitiveTypeDescriptor
{
public:
    using ObjectType = T;

    static const ConcretePrimitiveTypeDescriptor& get();

    Instance create() const override { return makeInstance (new T {}); }

    void fromString (const juce::String& text, T* value) const;
    juce::String toString (const T& value) const;
    void fromVar (const juce::var& source, T* value) const;
    juce::var toVar (const T& value) const;

    juce::var valueToVar (const void* value) const override { return toVar (*static_cast<const T*> (value)); }
    void valueFromVar (const juce::var& source, void* value) const override { fromVar (source, static_cast<T*> (value)); }
    juce::String valueToString (const void* value) const override { return toString (*static_cast<const T*> (value)); }
    void valueFromString (const juce::String& text, void* value) const override
    {
        fromString (text, static_cast<T*> (value));
    }

private:
    ConcretePrimitiveTypeDescriptor();
};

// The conversions are specialised per primitive (defined with the descriptors).
template <>
void ConcretePrimitiveTypeDescriptor<bool>::fromString (const juce::String&, bool*) const;
template <>
juce::String ConcretePrimitiveTypeDescriptor<bool>::toString (const bool&) const;
template <>
void ConcretePrimitiveTypeDescriptor<bool>::fromVar (const juce::var&, bool*) const;
template <>
juce::var ConcretePrimitiveTypeDescriptor<bool>::toVar (const bool&) const;
template <>
void ConcretePrimitiveTypeDescriptor<int>::fromString (const juce::String&, int*) const;
template <>
juce::String ConcretePrimitiveTypeDescriptor<int>::toString (const int&) const;
template <>
void ConcretePrimitiveTypeDescriptor<int>::fromVar (const juce::var&, int*) const;
template <>
juce::var ConcretePrimitiveTypeDescriptor<int>::toVar (const int&) const;
template <>
void ConcretePrimitiveTypeDescriptor<float>::fromString (const juce::String&, float*) const;
template <>
juce::String ConcretePrimitiveTypeDescriptor<float>::toString (const float&) const;
template <>
void ConcretePrimitiveTypeDescriptor<float>::fromVar (const juce::var&, float*) const;
template <>
juce::var ConcretePrimitiveTypeDescriptor<float>::toVar (const float&) const;
template <>
void ConcretePrimitiveTypeDescriptor<juce::String>::fromString (const juce::String&, juce::String*) const;
template <>
juce::String ConcretePrimitiveTypeDescriptor<juce::String>::toString (const juce::String&) const;
template <>
void ConcretePrimitiveTypeDescriptor<juce::String>::fromVar (const juce::var&, juce::String*) const;
template <>
juce::var ConcretePrimitiveTypeDescriptor<juce::String>::toVar (const juce::String&) const;

extern template class ConcretePrimitiveTypeDescriptor<bool>;
extern template class ConcretePrimitiveTypeDescriptor<int>;
extern template class ConcretePrimitiveTypeDescriptor<float>;
extern template class ConcretePrimitiveTypeDescriptor<juce::String>;
} // namespace lullspan
