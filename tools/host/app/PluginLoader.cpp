/*
 * Loads a VST3 or LV2 bundle into this process. The format comes from the request or from the
 * bundle's extension, the matching JUCE format object finds descriptions, and the first
 * description is instantiated at the requested sample rate and block size. An LV2 bundle must have
 * a manifest that names the requested URI, and once loaded it must also pass
 * checkLoadedFromBundle. LoadedPlugin keeps the format next to the instance and destroys the
 * instance first.
 */
#include "app/PluginLoader.h"

#include "app/LoadedBinary.h"

namespace lullspan::host
{
LoadedPlugin::LoadedPlugin (std::unique_ptr<juce::AudioPluginFormat> f,
                            std::unique_ptr<juce::AudioPluginInstance> i)
    : format (std::move (f)), instance (std::move (i))
{
}

LoadedPlugin::~LoadedPlugin()
{
    // The instance goes first because the format must outlive the instance it created.
    instance.reset();
    format.reset();
}

namespace
{
juce::String formatOf (const PluginRequest& request, const juce::File& bundle)
{
    // An explicit --format wins over the extension; an empty result leads loadPlugin to its
    // "cannot tell the format" error.
    if (request.format.isNotEmpty())
        return request.format;
    if (bundle.hasFileExtension ("vst3"))
        return "vst3";
    if (bundle.hasFileExtension ("lv2"))
        return "lv2";
    return {};
}

// VST3 plug-ins are found by their bundle path.
void findVst3 (juce::AudioPluginFormat& format, const juce::File& bundle,
               juce::OwnedArray<juce::PluginDescription>& found)
{
    format.findAllTypesForFile (found, bundle.getFullPathName());
}

// JUCE's LV2 host knows plug-ins by URI once their bundle's folder has been
// searched. The URI must be the bundle's own, not one of an installed copy.
juce::Result findLv2 (juce::AudioPluginFormat& format, const juce::File& bundle, const juce::String& uri,
                      juce::OwnedArray<juce::PluginDescription>& found)
{
    const auto manifest = bundle.getChildFile ("manifest.ttl");
    if (! manifest.existsAsFile())
        return juce::Result::fail (bundle.getFullPathName() + " is not an LV2 bundle (no manifest.ttl)");
    // A plain text search for the URI in angle brackets; the manifest is not parsed.
    if (! manifest.loadFileAsString().contains ("<" + uri + ">"))
        return juce::Result::fail (bundle.getFullPathName() + " does not declare the plug-in " + uri
                                   + " (see --lv2-uri)");
    // Only the bundle's parent folder is searched, synchronously and not recursively.
    format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()),
                                  false, false);
    format.findAllTypesForFile (found, uri);
    return juce::Result::ok();
}
} // namespace

std::unique_ptr<LoadedPlugin> loadPlugin (const PluginRequest& request, juce::String& error)
{
    const juce::File bundle (request.path);
    if (! bundle.exists())
    {
        error = "no plug-in at " + request.path;
        return nullptr;
    }

    const auto formatName = formatOf (request, bundle);
    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::OwnedArray<juce::PluginDescription> found;
    if (formatName == "vst3")
    {
        format = std::make_unique<juce::VST3PluginFormat>();
        findVst3 (*format, bundle, found);
    }
    else if (formatName == "lv2")
    {
        format = std::make_unique<juce::LV2PluginFormat>();
        if (auto ok = findLv2 (*format, bundle, request.lv2Uri, found); ok.failed())
        {
            error = ok.getErrorMessage();
            return nullptr;
        }
    }
    else
    {
        error = "cannot tell the format of " + request.path + "; use --format vst3|lv2";
        return nullptr;
    }

    if (found.isEmpty())
    {
        error = "no " + format->getName() + " plug-in found in " + request.path;
        return nullptr;
    }

    // When a bundle holds several plug-ins, only the first description is used. The error string
    // receives the format's own message, which is then wrapped with the plug-in name and path.
    auto instance = format->createInstanceFromDescription (*found.getFirst(), request.sampleRate,
                                                           request.blockSize, error);
    if (instance == nullptr)
    {
        error = "cannot load " + found.getFirst()->name + " from " + request.path
                + (error.isNotEmpty() ? ": " + error : juce::String());
        return nullptr;
    }
    if (formatName == "lv2")
    {
        // For LV2 only, the new instance must also pass checkLoadedFromBundle; on failure it is
        // dropped and null is returned.
        if (auto ok = checkLoadedFromBundle (bundle); ok.failed())
        {
            error = ok.getErrorMessage();
            return nullptr;
        }
    }
    return std::make_unique<LoadedPlugin> (std::move (format), std::move (instance));
}
} // namespace lullspan::host
