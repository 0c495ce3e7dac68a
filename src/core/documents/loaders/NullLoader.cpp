#include "core/documents/loaders/ContainerLoaders.h"

namespace lullspan
{

bool PluginStateTransmitter::NullLoader::canLoad (const Request& request)
{
    // A chunk without bytes is the empty chunk, whatever its pointer.
    return request.data == nullptr || request.size == 0;
}

PluginStateLoader::Result PluginStateTransmitter::NullLoader::load (const Request& request)
{
    return transmitter.loadDefault (request);
}

} // namespace lullspan
