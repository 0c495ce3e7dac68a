/*
 * Loads the "#zip#" container: the bytes behind the marker and NUL byte are a zlib stream. It is
 * inflated with a cap of maxDocumentBytes and then loaded as a chunk one level deeper through all
 * loaders.
 */
#include "core/documents/loaders/ContainerLoaders.h"

#include "core/documents/containers/BoundedInflate.h"
#include "core/documents/containers/DocumentMarkers.h"
#include "core/documents/loaders/WrappedChunk.h"
#include "texts/Texts.h"

namespace lullspan
{

bool PluginStateTransmitter::ZipLoader::canLoad (const Request& request)
{
    return request.size > 0 && DocumentMarkers::startsWith (request.data, (size_t) request.size, DocumentMarkers::zlibStream);
}

PluginStateLoader::Result PluginStateTransmitter::ZipLoader::load (const Request& request)
{
    Result result;

    // A direct call on another marker gives an empty result with no errors.
    if (! canLoad (request))
        return result;

    const auto& documentLimits = transmitter.getLimits();
    const auto wrapped = openWrappedChunk (request, DocumentMarkers::zlibStream, documentLimits, result);

    if (! wrapped)
        return result;

    juce::MemoryBlock inflated;
    const auto inflate = inflateZlibBounded (wrapped->payload, wrapped->size, documentLimits.maxDocumentBytes, inflated);

    // Unlike an empty archive entry, an empty inflated stream is a failure here rather than the
    // default state.
    if (inflate.failed() || inflated.isEmpty())
    {
        result.errors.add (Texts::instance().errorPresetFailedToLoadBinaryData.getText());

        if (inflate.failed())
            result.errors.add (inflate.getErrorMessage());

        return result;
    }

    return loadUnwrapped (transmitter, request, inflated);
}

} // namespace lullspan
