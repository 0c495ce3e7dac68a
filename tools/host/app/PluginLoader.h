#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace lullspan::host
{
struct PluginRequest
{
    juce::String path;   // the .vst3 or .lv2 bundle
    juce::String format; // "vst3", "lv2" or empty (from the extension)
    juce::String lv2Uri; // the plug-in to take from an LV2 bundle
    double sampleRate = 48000.0;
    int blockSize = 512;
};

// A hosted plug-in together with the format that made it; the format must
// outlive the instance.
class LoadedPlugin
{
public:
    LoadedPlugin (std::unique_ptr<juce::AudioPluginFormat> format,
                  std::unique_ptr<juce::AudioPluginInstance> instance);
    ~LoadedPlugin();

    juce::AudioPluginInstance& get() { return *instance; }

private:
    std::unique_ptr<juce::AudioPluginFormat> format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

// Loads the plug-in in this process; null with a message on failure.
std::unique_ptr<LoadedPlugin> loadPlugin (const PluginRequest& request, juce::String& error);
} // namespace lullspan::host
