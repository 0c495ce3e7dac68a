/*
 * Turns a type's runtime name into a short registration name, using the C++ ABI demangler.
 */
#include "core/services/ServiceName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace lullspan
{
juce::String serviceNameFromType (const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*) (void*)> demangled (
        abi::__cxa_demangle (type.name(), nullptr, nullptr, &status), std::free);
    // When demangling fails, the raw implementation name is cut in the same way.
    juce::String full = (status == 0 && demangled != nullptr) ? juce::String (demangled.get())
                                                              : juce::String (type.name());

    // Drop template arguments, then every enclosing namespace or class.
    const int angle = full.indexOfChar ('<');
    // The name is cut at the first '<' before "::" is searched, so scopes inside template
    // arguments don't count: "ns::Box<a::B>" becomes "Box".
    if (angle >= 0)
        full = full.substring (0, angle);
    const int scope = full.lastIndexOf ("::");
    if (scope >= 0)
        full = full.substring (scope + 2);
    return full.trim();
}
} // namespace lullspan
