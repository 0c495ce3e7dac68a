#pragma once

#include <juce_core/juce_core.h>

namespace lullspan::PresetFileNames
{
// Longest file name proposed for a preset, without the extension.
inline constexpr int maximumNameLength = 64;

// The file name the save dialog proposes for a program name: "Init" (the
// name of the built-in program) becomes "Untitled"; separators, control
// characters and what file systems refuse are removed, as are leading dots
// and surrounding spaces, so that a name from a host or a loaded document
// can neither leave the preset folder nor hide the file; the name is cut to
// maximumNameLength characters and falls back to "Untitled" when nothing is
// left. ".fxp" is appended.
juce::String proposedFileName (const juce::String& programName);

// The chosen file with ".fxp" appended to its path as typed, unless the
// path already ends with ".fxp" in any case.
juce::File withFxpExtension (const juce::File& chosen);

// True when the extension had to be appended and a file of the appended
// name exists: the dialog's own overwrite question was about the typed
// name, so the user has to be asked again before that file is replaced.
bool appendedNameExists (const juce::File& chosen);

// The folder the dialogs start in: the one stored under "FxpDirectory" for
// the application id when it still exists, else the user's documents folder.
juce::File getFxpDirectory (const juce::String& applicationId);

// Stores the chosen file's folder under "FxpDirectory" when that folder
// exists. Done before the file is opened, so the folder is remembered even
// when reading or writing fails.
void rememberFxpDirectory (const juce::String& applicationId, const juce::File& chosen);
} // namespace lullspan::PresetFileNames
