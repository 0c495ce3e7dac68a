/*
 * Accepts chunks that begin with the state's type name followed by a NUL byte. It loads them by
 * reading a juce::ValueTree from the bytes under the transmitter's limits and passing the tree to
 * the transmitter's loadFromValueTree.
 */
#include "core/documents/loaders/ContainerLoaders.h"

#include "core/documents/containers/ValueTreeStreamReader.h"

#include <cstring>

namespace lullspan
{

PluginStateTransmitter::BinaryLoader::BinaryLoader (PluginStateTransmitter& owner, juce::String stateTypeName)
    : transmitter (owner), typeName (std::move (stateTypeName))
{
}

bool PluginStateTransmitter::BinaryLoader::canLoad (const Request& request)
{
    const auto length = typeName.getNumBytesAsUTF8();

    // The chunk must be longer than the name so that bytes[length] still lies inside it. For the
    // type "Foo" (3 bytes), a chunk needs at least 4 bytes, and byte 3 must be 0.
    if (request.data == nullptr || length == 0 || request.size <= 0 || (size_t) request.size <= length)
        return false;

    const auto* bytes = static_cast<const char*> (request.data);
    return bytes[length] == 0 && std::memcmp (bytes, typeName.toRawUTF8(), length) == 0;
}

PluginStateLoader::Result PluginStateTransmitter::BinaryLoader::load (const Request& request)
{
    juce::ValueTree tree;
    const auto read = ValueTreeStreamReader (transmitter.getLimits()).read (request.data, (size_t) request.size, tree);

    // The first error line is the generic one and the second gives the reader's reason. ok stays
    // false.
    if (read.failed())
    {
        Result result;
        result.errors.add ("ValueTree invalid.");
        result.errors.add (read.getErrorMessage());
        return result;
    }

    return transmitter.loadFromValueTree (tree, request);
}

} // namespace lullspan
