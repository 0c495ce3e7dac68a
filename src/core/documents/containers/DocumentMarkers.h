#pragma once

#include <cstddef>

namespace lullspan
{

/** The texts that open the container forms of a state document; each is
    followed by one NUL byte. */
namespace DocumentMarkers
{
    inline constexpr const char* zlibStream = "#zip#";
    inline constexpr const char* zipArchive = "#zipFile#";

    /** The name of the archive entry holding the document. */
    inline constexpr const char* archiveEntry = "data";

    /** True when the data starts with marker followed by a NUL byte: the
        text up to the first NUL equals the marker. */
    bool startsWith (const void* data, size_t numBytes, const char* marker);
}

} // namespace lullspan
