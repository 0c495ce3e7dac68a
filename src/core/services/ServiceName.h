#pragma once

#include <juce_core/juce_core.h>
#include <typeinfo>

namespace lullspan
{
// The unqualified class name of a type ("lullspan::TaskQueue" -> "TaskQueue",
// template arguments dropped), used as the default registration name.
juce::String serviceNameFromType (const std::type_info& type);

// The interned registration name of a service type. Created once per
// process and type, so equal names share one interned text and compare by
// address. Specialise for a type that must be registered under another name.
template <typename T>
struct ServiceNameOf
{
    static const juce::Identifier& get()
    {
        static const juce::Identifier name (serviceNameFromType (typeid (T)));
        return name;
    }
};

template <typename T>
const juce::Identifier& serviceName()
{
    return ServiceNameOf<T>::get();
}
} // namespace lullspan
