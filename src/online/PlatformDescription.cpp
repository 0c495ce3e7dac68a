/*
 * Names the running system from uname: the kernel release for the operating system text and the
 * machine field for the architecture. It also maps a plug-in wrapper-type index to its format
 * name.
 */
#include "online/PlatformDescription.h"

#include "texts/Utf8.h"

#include <cstring>

#include <sys/utsname.h>

namespace lullspan
{
namespace
{
struct utsname readSystemName()
{
    struct utsname names {};
    // When uname fails, the fields are cleared to empty strings. Both texts then trim down to
    // plain "Linux".
    if (::uname (&names) != 0)
        names = {};
    return names;
}
} // namespace

juce::String getOperatingSystemText()
{
    const auto names = readSystemName();
    return ("Linux " + decodeUtf8 (names.release, std::strlen (names.release))).trimEnd();
}

juce::String getArchitectureText()
{
    const auto names = readSystemName();
    return ("Linux " + decodeUtf8 (names.machine, std::strlen (names.machine))).trimEnd();
}

juce::String getWrapperTypeName (int wrapperTypeIndex)
{
    static const char* const names[] = { "Undefined", "VST", "VST3", "AU", "AUv3", "AAX", "Standalone", "Unity", "LV2" };

    // A negative or too-large index returns an empty string instead of reading past the table.
    if (wrapperTypeIndex < 0 || wrapperTypeIndex >= (int) std::size (names))
        return {};
    return names[wrapperTypeIndex];
}
} // namespace lullspan
