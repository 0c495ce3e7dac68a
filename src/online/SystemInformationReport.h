#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>
#include <vector>

namespace lullspan
{
// Everything the system-information report shows, read at one moment.
struct SystemInformationInputs
{
    struct Display
    {
        juce::Rectangle<int> totalArea;
        juce::Rectangle<int> userArea;
    };

    // The editor's geometry in screen coordinates.
    struct Editor
    {
        int zoomPercent = 100;
        float hostScaleFactor = 1.0f;
        juce::Point<int> centre;
        juce::Rectangle<int> screenBounds;
    };

    // Build
    juce::String buildHash;
    juce::String architecture;
    juce::String buildTimestamp;

    // Plugin
    juce::String productName;
    juce::String version;
    juce::String channels;
    juce::String wrapperType;
    std::optional<juce::String> permissions; // no row without a preferences file
    juce::String pluginPath;

    // Host
    juce::String hostName;
    double tempo = 0.0;
    float sampleRate = 0.0f;
    juce::String hostPath;

    // System
    juce::String operatingSystem;
    juce::String region;
    int memoryMegabytes = 0;
    juce::uint32 millisecondCounter = 0;
    juce::String localTime;

    // CPU
    juce::String cpuModel;
    juce::String cpuVendor;
    int physicalCores = 0;
    int logicalCores = 0;
    int cpuMegahertz = 0;

    // UI
    std::vector<Display> displays;
    std::optional<Editor> editor;
};

// The report tree: a "Section" root titled "System Information" with the
// sections Build, Plugin, Host, System, CPU and UI as children. Each node's
// first property is "SectionTitle"; every further property is one row, name
// and value, in the order shown. addProductRows may add rows to the Plugin
// section between "Version " and "Channels".
juce::ValueTree buildSystemInformationReport (const SystemInformationInputs& inputs,
                                              const std::function<void (juce::ValueTree&)>& addProductRows = {});
} // namespace lullspan
