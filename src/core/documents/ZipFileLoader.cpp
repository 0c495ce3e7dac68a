/*
 * Unwraps an archive container. The request's data must begin with the archive marker, and the
 * document entry is read from what follows, within the document size limit. Its content is then
 * loaded again through the transmitter's loaders, one depth deeper.
 */
#include "core/documents/ContainerLoaders.h"

#include "core/documents/DocumentMarkers.h"
#include "core/documents/ZipArchiveEntry.h"

#include <cstring>

namespace lullspan
{

bool PluginStateTransmitter::ZipFileLoader::canLoad (const Request& request)
{
    return request.size > 0 && DocumentMarkers::startsWith (request.data, (size_t) request.size, DocumentMarkers::zipArchive);
}

PluginStateLoader::Result PluginStateTransmitter::ZipFileLoader::load (const Request& request)
{
    Result result;

    if (! canLoad (request))
        return result;

    const auto& limits = transmitter.getLimits();

    // Depth rises by one per nesting, so a chain of archives is refused once it reaches the limit.
    if (request.containerDepth >= limits.maxContainerDepth)
    {
        result.errors.add ("Containers nested too deeply.");
        return result;
    }

    // Skips the marker and the one byte after it.
    const auto headerSize = std::strlen (DocumentMarkers::zipArchive) + 1;
    const auto entry = readZipEntry (static_cast<const char*> (request.data) + headerSize,
                                     (size_t) request.size - headerSize,
                                     DocumentMarkers::archiveEntry,
                                     limits.maxDocumentBytes);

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
    Request inner (request);
    inner.data = entry.content.isEmpty() ? nullptr : entry.content.getData();
    inner.size = (int32_t) entry.content.getSize();
    inner.containerDepth = request.containerDepth + 1;
    return transmitter.loadWithLoaders (inner);
}

} // namespace lullspan
