/*
 * Tests whether a byte buffer opens with a marker text followed by a NUL byte.
 */
#include "core/documents/containers/DocumentMarkers.h"

#include <cstring>

namespace lullspan
{

bool DocumentMarkers::startsWith (const void* data, size_t numBytes, const char* marker)
{
    const auto length = std::strlen (marker);

    // numBytes must exceed the marker length so that bytes[length] is inside the buffer; "#zip#"
    // needs at least 6 bytes.
    if (data == nullptr || numBytes <= length)
        return false;

    const auto* bytes = static_cast<const char*> (data);
    return bytes[length] == 0 && std::memcmp (bytes, marker, length) == 0;
}

} // namespace lullspan
