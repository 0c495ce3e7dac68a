#pragma once

#include "online/SystemInformationReport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace lullspan
{
class ReportableEditor;

// Readings of the machine, the host and the plug-in for the
// system-information report. None of them fails: each has a fallback.
namespace SystemProbes
{
    // The file's permissions with "U" when its owner is the user whose home
    // folder it is and "G" when its group is the user's primary group; "000"
    // when its attributes cannot be read. Nothing when the file does not
    // exist (or is a folder).
    std::optional<juce::String> readPermissions (const juce::File& file);

    // The country of the locale the environment selects (LC_ALL, then LANG).
    juce::String readRegion();

    // "Stereo In, Stereo Out" and the like for the processor's buses.
    juce::String describeChannels (const juce::AudioProcessor& processor);

    // The framework's name of the processor's plug-in format.
    juce::String describeWrapperType (const juce::AudioProcessor& processor);

    // The desktop's displays, in the desktop's order.
    std::vector<SystemInformationInputs::Display> readDisplays();

    // Zoom, host scale and the editor's centre and bounds on the screen.
    SystemInformationInputs::Editor readEditor (ReportableEditor& editor);
} // namespace SystemProbes
} // namespace lullspan
