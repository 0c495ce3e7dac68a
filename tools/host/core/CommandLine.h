#pragma once

#include "host/core/ParameterAccess.h"
#include "host/core/Session.h"
#include "host/core/SignalGenerator.h"

#include <optional>
#include <vector>

namespace lullspan::host
{
inline const char* const lullspanLv2Uri = "https://brackwater.de/plugins/lullspan";

struct HostOptions
{
    enum class Mode
    {
        render,         // play the input through the plug-in into --out
        listParameters, // print the plug-in's parameters
        writeInputOnly, // no plug-in: only write the input (--write-input)
        compare,        // compare two WAV files
        editors,        // open, picture and close the plug-in's editor
        help
    };
    Mode mode = Mode::render;

    juce::String pluginPath;
    juce::String format; // "vst3" or "lv2"; empty: taken from the bundle's extension
    juce::String lv2Uri = lullspanLv2Uri;

    std::optional<juce::File> inputFile;
    SignalSpec signal;
    std::optional<juce::File> writeInputTo;
    std::optional<juce::File> outputFile;
    std::optional<double> seconds;    // default: the input file's length, else 4 s
    std::optional<double> sampleRate; // default: the input file's rate, else 48000
    std::optional<int> channels;      // default: the input file's channels, else 2
    std::vector<int> blockSizes { 512 };

    double bpm = 120.0;
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;
    double startPpq = 0.0;
    double playAtSeconds = 0.0;
    std::optional<double> stopAtSeconds;
    bool stopped = false;

    std::vector<ParameterAssignment> parameters;
    std::optional<juce::File> loadState;
    std::optional<juce::File> saveState;

    juce::File compareA, compareB;
    double tolerance = 0.0;

    // --editor-snapshots: where the editor's pictures go, and how often it
    // is opened and closed (--cycles).
    juce::File editorSnapshotDir;
    int editorCycles = 1;
};

// Parses the arguments after the program name. Relative paths are taken from
// the current directory.
juce::Result parseCommandLine (const juce::StringArray& args, HostOptions& options);

juce::String usageText();

// The transport and session the options describe, once the rate is known.
TransportSettings makeTransportSettings (const HostOptions& options, double sampleRate);
SessionRequest makeSessionRequest (const HostOptions& options, double sampleRate);
} // namespace lullspan::host
