#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lullspan
{
// The value texts of the system-information report. Numbers are written in
// the classic locale, whatever locale the host has set.
namespace SystemInformationFormat
{
    // Fixed notation with the given number of decimals ("16.000").
    juce::String fixed (double value, int decimals);

    // Tempo with up to 8 decimals, trailing zeros and point removed
    // (120 -> "120", 128.5 -> "128.5").
    juce::String tempo (double beatsPerMinute);

    // The single-precision rate in the default %g notation ("44100").
    juce::String sampleRate (float rate);

    // Megabytes as gigabytes: "16.000 GB (total)".
    juce::String memory (int megabytes);

    // The millisecond counter as days: "1.500 days".
    juce::String upTime (juce::uint32 milliseconds);

    // "2.600 GHz (current)", or "Unknown" for 0 MHz.
    juce::String cpuSpeed (int megahertz);

    // The CPUID vendor trimmed; when empty "Apple" for an Apple model, else
    // "Unknown".
    juce::String cpuVendor (const juce::String& vendor, const juce::String& model);

    // "Stereo In, Stereo Out" and the like, with ", Sidechain" appended when
    // a second input bus carries channels.
    juce::String channels (int firstInputChannels, int firstOutputChannels, bool sidechain);

    // File permissions as octal with at least three digits, then "U" when the
    // owner is the user and "G" when the group is the user's.
    juce::String permissions (int mode, bool ownedByUser, bool inUsersGroup);

    // A zoom percentage ("125%") and the host's scale factor truncated to
    // whole percent (1.259 -> "125%").
    juce::String zoom (int percent);
    juce::String hostScale (float factor);

    // "2560*1440", with " (current)" when the display holds the editor.
    juce::String screenSize (juce::Rectangle<int> totalArea, bool current);

    // The country of a POSIX locale name ("de_DE.UTF-8" -> "DE"); empty when
    // it names none ("C", "POSIX", "de").
    juce::String regionOfLocale (const juce::String& localeName);
} // namespace SystemInformationFormat
} // namespace lullspan
