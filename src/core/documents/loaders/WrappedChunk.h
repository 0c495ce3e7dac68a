#pragma once

#include "core/documents/loaders/PluginStateTransmitter.h"

#include <cstddef>
#include <optional>

namespace lullspan
{
/** The bytes behind the marker and NUL byte of a chunk that wraps another
    chunk ("#zip#", "#zipFile#"). */
struct WrappedChunk
{
    const char* payload = nullptr;
    std::size_t size = 0;
};

/** Opens a chunk whose marker the caller has checked. Gives nothing, with an
    error in result, when containers already nest as deep as the limits
    allow, so that chunks wrapped in each other cannot recurse without end. */
std::optional<WrappedChunk> openWrappedChunk (const PluginStateLoader::Request& request,
                                              const char* marker,
                                              const DocumentLimits& limits,
                                              PluginStateLoader::Result& result);

/** Loads unwrapped bytes as a chunk one container level deeper; no bytes
    make a request without data (the default state). */
PluginStateLoader::Result loadUnwrapped (PluginStateTransmitter& transmitter,
                                         const PluginStateLoader::Request& outer,
                                         const juce::MemoryBlock& bytes);
} // namespace lullspan
