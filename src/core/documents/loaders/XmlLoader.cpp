#include "core/documents/loaders/ContainerLoaders.h"

#include "core/documents/containers/XmlTreeReader.h"

#include <cstring>
#include <string_view>

namespace lullspan
{

namespace
{
// How far into the chunk the root element must start.
constexpr size_t headerWindow = 200;
} // namespace

PluginStateTransmitter::XmlLoader::XmlLoader (PluginStateTransmitter& owner, juce::String stateTypeName)
    : transmitter (owner), rootStart ("<" + stateTypeName + " ")
{
}

bool PluginStateTransmitter::XmlLoader::canLoad (const Request& request)
{
    const auto elementStart = std::string_view (rootStart.toRawUTF8(), rootStart.getNumBytesAsUTF8());
    const auto windowSize = elementStart.size() + headerWindow;

    if (request.data == nullptr || request.size <= 0 || (size_t) request.size < windowSize)
        return false;

    // The window, up to its first NUL.
    const auto* bytes = static_cast<const char*> (request.data);
    const auto* nul = static_cast<const char*> (std::memchr (bytes, 0, windowSize));
    const std::string_view window (bytes, nul != nullptr ? (size_t) (nul - bytes) : windowSize);

    if (window.substr (0, 5) != "<?xml")
        return false;

    const auto declarationEnd = window.find ("?>");
    const auto root = window.find (elementStart);

    if (declarationEnd == std::string_view::npos || root == std::string_view::npos || root < declarationEnd + 2)
        return false;

    // The root element is the first tag after the declaration. Its own end
    // may lie beyond the window (a long program name), so only the stretch
    // before it is checked for another tag's end.
    return window.substr (declarationEnd + 2, root - (declarationEnd + 2)).find ('>') == std::string_view::npos;
}

PluginStateLoader::Result PluginStateTransmitter::XmlLoader::load (const Request& request)
{
    const auto* bytes = static_cast<const char*> (request.data);
    const auto* nul = static_cast<const char*> (std::memchr (bytes, 0, (size_t) request.size));
    const auto length = nul != nullptr ? (size_t) (nul - bytes) : (size_t) request.size;

    juce::ValueTree tree;
    const auto read = XmlTreeReader (transmitter.getLimits()).read (bytes, length, tree);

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
