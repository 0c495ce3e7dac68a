/*
 * Unwraps a "#zip#" container: it checks the marker, enforces the nesting limit, inflates the zlib
 * stream that follows under the document-size bound, then passes the inflated bytes back through
 * the transmitter's loaders as a nested request one level deeper. Errors are collected in the
 * result's list, and a request without the marker gets an empty result.
 */
#include "core/documents/ContainerLoaders.h"

#include "core/documents/BoundedInflate.h"
#include "core/documents/DocumentMarkers.h"
#include "texts/Texts.h"

#include <cstring>

namespace lullspan
{

bool PluginStateTransmitter::ZipLoader::canLoad (const Request& request)
{
    // The size > 0 test keeps a negative int32 size from turning into a huge size_t; startsWith
    // then needs the marker and its NUL, so at least 6 bytes.
    return request.size > 0 && DocumentMarkers::startsWith (request.data, (size_t) request.size, DocumentMarkers::zlibStream);
}

PluginStateLoader::Result PluginStateTransmitter::ZipLoader::load (const Request& request)
{
    Result result;

    if (! canLoad (request))
        return result;

    const auto& limits = transmitter.getLimits();

    // Each nested container adds one to containerDepth, so with maxContainerDepth 4 the chain of
    // containers stops after four levels.
    if (request.containerDepth >= limits.maxContainerDepth)
    {
        result.errors.add ("Containers nested too deeply.");
        return result;
    }

    // The marker plus its NUL is 5 + 1 = 6 bytes, so canLoad guarantees size - headerSize is at
    // least 0.
    const auto headerSize = std::strlen (DocumentMarkers::zlibStream) + 1;
    juce::MemoryBlock inflated;
    const auto inflate = inflateZlibBounded (static_cast<const char*> (request.data) + headerSize,
                                             (size_t) request.size - headerSize,
                                             limits.maxDocumentBytes,
                                             inflated);

    // A container holding nothing after the header inflates to an empty block with a successful
    // result, so the empty check is what reports it.
    if (inflate.failed() || inflated.isEmpty())
    {
        result.errors.add (Texts::instance().errorPresetFailedToLoadBinaryData.getText());

        if (inflate.failed())
            result.errors.add (inflate.getErrorMessage());

        return result;
    }

    // The copy keeps every other field of the request; inner.data points into inflated, which
    // lives until loadWithLoaders has returned.
    Request inner (request);
    inner.data = inflated.getData();
    inner.size = (int32_t) inflated.getSize();
    inner.containerDepth = request.containerDepth + 1;
    return transmitter.loadWithLoaders (inner);
}

} // namespace lullspan
