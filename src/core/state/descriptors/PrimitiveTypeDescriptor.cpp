/*
 * Defines the text and var conversions for bool, int, float and juce::String, and the single
 * descriptor instance of each. Each descriptor takes its type name from primitiveName and is built
 * lazily by get; the header's type-erased overrides cast and forward to the typed functions here.
 */
#include "core/state/descriptors/PrimitiveTypeDescriptor.h"

#include "core/state/model/NumberConversion.h"

#include <locale>
#include <sstream>

namespace lullspan
{
namespace
{
    // Declared without a body: only the four specialisations below exist, and the name each
    // returns becomes the descriptor's type name and so part of type signatures.
    template <typename T>
    const char* primitiveName();

    template <>
    const char* primitiveName<bool>() { return "bool"; }
    template <>
    const char* primitiveName<int>() { return "int"; }
    template <>
    const char* primitiveName<float>() { return "float"; }
    template <>
    const char* primitiveName<juce::String>() { return "string"; }
} // namespace

template <typename T>
ConcretePrimitiveTypeDescriptor<T>::ConcretePrimitiveTypeDescriptor() : PrimitiveTypeDescriptor (primitiveName<T>())
{
}

template <typename T>
const ConcretePrimitiveTypeDescriptor<T>& ConcretePrimitiveTypeDescriptor<T>::get()
{
    // A function-local static is built on the first call, thread-safely, and kept until exit, so
    // every caller shares one descriptor.
    static const ConcretePrimitiveTypeDescriptor instance;
    return instance;
}

// bool

template <>
void ConcretePrimitiveTypeDescriptor<bool>::fromString (const juce::String& text, bool* value) const
{
    // On an empty text, index 0 yields JUCE's terminating zero, so the result is false; "yes",
    // "True" and "1" read as true, while "no" and "0" read as false.
    const juce::juce_wchar first = text[0];
    *value = first == 't' || first == 'T' || first == 'y' || first == 'Y' || first == '1';
}

template <>
juce::String ConcretePrimitiveTypeDescriptor<bool>::toString (const bool& value) const
{
    // Single letters that fromString reads back: "t" gives true and "f" gives false.
    return value ? "t" : "f";
}

template <>
void ConcretePrimitiveTypeDescriptor<bool>::fromVar (const juce::var& source, bool* value) const
{
    *value = static_cast<bool> (source);
}

template <>
juce::var ConcretePrimitiveTypeDescriptor<bool>::toVar (const bool& value) const
{
    return juce::var (value);
}

// int

template <>
void ConcretePrimitiveTypeDescriptor<int>::fromString (const juce::String& text, int* value) const
{
    *value = readLeadingInt (text);
}

template <>
juce::String ConcretePrimitiveTypeDescriptor<int>::toString (const int& value) const
{
    return juce::String (value);
}

// Int64 and double values go through double to truncateToInt, and strings are read as fromString
// reads them; void, arrays, objects and other kinds give 0.
template <>
void ConcretePrimitiveTypeDescriptor<int>::fromVar (const juce::var& source, int* value) const
{
    // Documents may hold any number here; the var's own conversions are not
    // defined for all of them.
    if (source.isInt() || source.isBool())
        *value = static_cast<int> (source);
    else if (source.isDouble() || source.isInt64())
        *value = truncateToInt (static_cast<double> (source));
    else if (source.isString())
        *value = readLeadingInt (source.toString());
    else
        *value = 0;
}

template <>
juce::var ConcretePrimitiveTypeDescriptor<int>::toVar (const int& value) const
{
    return juce::var (value);
}

// float

template <>
void ConcretePrimitiveTypeDescriptor<float>::fromString (const juce::String& text, float* value) const
{
    *value = narrowToFloat (text.getDoubleValue());
}

template <>
juce::String ConcretePrimitiveTypeDescriptor<float>::toString (const float& value) const
{
    std::ostringstream stream;
    // The classic locale keeps a '.' decimal point whatever the global locale is, so the text
    // parses back through getDoubleValue.
    stream.imbue (std::locale::classic());
    // General notation with precision 6 gives six significant digits: 0.1f prints "0.1" and
    // 1234567.0f prints "1.23457e+06".
    stream.precision (6);
    stream << static_cast<double> (value);
    return juce::String (stream.str());
}

template <>
void ConcretePrimitiveTypeDescriptor<float>::fromVar (const juce::var& source, float* value) const
{
    // Strings are parsed as fromString parses them; numeric kinds and bool go through double to
    // narrowToFloat; any other kind gives 0.
    if (source.isString())
        *value = narrowToFloat (source.toString().getDoubleValue());
    else if (source.isInt() || source.isInt64() || source.isDouble() || source.isBool())
        *value = narrowToFloat (static_cast<double> (source));
    else
        *value = 0.0f;
}

template <>
juce::var ConcretePrimitiveTypeDescriptor<float>::toVar (const float& value) const
{
    return juce::var (static_cast<double> (value));
}

// text

template <>
void ConcretePrimitiveTypeDescriptor<juce::String>::fromString (const juce::String& text, juce::String* value) const
{
    *value = text;
}

template <>
juce::String ConcretePrimitiveTypeDescriptor<juce::String>::toString (const juce::String& value) const
{
    return value;
}

template <>
void ConcretePrimitiveTypeDescriptor<juce::String>::fromVar (const juce::var& source, juce::String* value) const
{
    *value = source.toString();
}

template <>
juce::var ConcretePrimitiveTypeDescriptor<juce::String>::toVar (const juce::String& value) const
{
    return juce::var (value);
}

// These explicit instantiations match the header's extern template declarations, so the
// constructor and get are emitted only in this file.
template class ConcretePrimitiveTypeDescriptor<bool>;
template class ConcretePrimitiveTypeDescriptor<int>;
template class ConcretePrimitiveTypeDescriptor<float>;
template class ConcretePrimitiveTypeDescriptor<juce::String>;
} // namespace lullspan
