/*
 * Strips a container's marker and NUL byte from a chunk, then feeds the remaining bytes back
 * through the transmitter's loaders one container level deeper. Each container loader unwraps
 * exactly once, and the depth limit bounds the recursion.
 */
#include "core/documents/loaders/WrappedChunk.h"

#include <cstring>

namespace lullspan
{
std::optional<WrappedChunk> openWrappedChunk (const PluginStateLoader::Request& request,
                                              const char* marker,
                                              const DocumentLimits& limits,
                                              PluginStateLoader::Result& result)
{
    // Each unwrap adds one to the depth. With a limit of 2 and an outer depth of 0, the third
    // nested container is refused here.
    if (request.containerDepth >= limits.maxContainerDepth)
    {
        result.errors.add ("Containers nested too deeply.");
        return std::nullopt;
    }

    // The header is the marker plus its NUL byte: a five-character marker gives six bytes, which
    // the payload skips and the size loses.
    const auto headerSize = std::strlen (marker) + 1;
    return WrappedChunk { static_cast<const char*> (request.data) + headerSize, (std::size_t) request.size - headerSize };
}

PluginStateLoader::Result loadUnwrapped (PluginStateTransmitter& transmitter,
                                         const PluginStateLoader::Request& outer,
                                         const juce::MemoryBlock& bytes)
{
    PluginStateLoader::Request inner (outer);
    inner.data = bytes.isEmpty() ? nullptr : bytes.getData();
    inner.size = (int32_t) bytes.getSize();
    // Every other field of the outer request is kept; only the bytes and the depth change.
    inner.containerDepth = outer.containerDepth + 1;
    return transmitter.loadWithLoaders (inner);
}
} // namespace lullspan
