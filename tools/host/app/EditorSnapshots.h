#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullspan::host
{
// Opens the plug-in's editor in a window of its own, as a host does, writes
// a PNG of the window (what the X server shows, the plug-in's own drawing
// included) to <dir>/editor-<n>.png and closes it again, cycles times. Fails
// when there is no editor, no display, or a picture shows one colour only.
juce::Result snapshotEditors (juce::AudioPluginInstance& plugin, const juce::File& dir, int cycles);
} // namespace lullspan::host
