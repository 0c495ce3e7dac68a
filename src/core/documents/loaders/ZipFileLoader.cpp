/*
 * Loads the "#zipFile#" container: behind the marker and NUL byte lies a ZIP archive. Its entry
 * named by DocumentMarkers::archiveEntry is read under the document size limit and loaded again
 * through all loaders.
 */
#include "core/documents/loaders/ContainerLoaders.h"

#include "core/documents/containers/DocumentMarkers.h"
#include "core/documents/loaders/WrappedChunk.h"
#include "core/documents/containers/ZipArchiveEntry.h"

namespace lullspan
{

bool PluginStateTransmitter::ZipFileLoader::canLoad (const Request& request)
{
    return request.size > 0 && DocumentMarkers::startsWith (request.data, (size_t) request.size, DocumentMarkers::zipArchive);
}

PluginStateLoader::Result PluginStateTransmitter::ZipFileLoader::load (const Request& request)
{
    Result result;

    // load can be called without canLoad, so the marker is checked again; a mismatch gives an
    // empty result with no errors.
    if (! canLoad (request))
        return result;

    const auto& documentLimits = transmitter.getLimits();
    const auto wrapped = openWrappedChunk (request, DocumentMarkers::zipArchive, documentLimits, result);

    if (! wrapped)
        return result;

    const auto entry = readZipEntry (wrapped->payload, wrapped->size, DocumentMarkers::archiveEntry, documentLimits.maxDocumentBytes);

    // A missing entry and a failed read are told apart, so the user sees which one happened.
    if (! entry.found)
    {
        result.errors.add ("Archive holds no document.");
        return result;
    }

    if (entry.status.failed())
    {
        result.errors.add (entry.status.getErrorMessage());
        return result;
    }

    // An empty entry makes a request without data: the default state.
    return loadUnwrapped (transmitter, request, entry.content);
}

} // namespace lullspan
