#pragma once

#include "core/services/ServiceProviderCarrier.h"
#include "screens/presets/FxpFileWriter.h"

#include <juce_core/juce_core.h>

namespace lullspan
{
// The file work behind the main menu's "Save FXP" and "Load FXP": a preset
// file is the 160-byte bank header and the state document the transmitter
// writes. The dialogs choose the file and call savePresetTo or
// loadPresetFrom; nothing here opens a window.
//
// Services are looked up when they are used: "PluginStateTransmitter",
// "ProductFactoryBase" and "Preferences" in the shared domain,
// "PluginStateBase" and "EventFactory" in the editor domain. Problems reach
// the user as error events.
class PresetFiles : public ServiceProviderCarrier
{
public:
    explicit PresetFiles (const ServiceProvider& serviceProvider);

    // The folder both dialogs start in (see PresetFileNames::getFxpDirectory).
    juce::File getPresetFolder() const;

    // The file the save dialog proposes: the current program name made a
    // safe file name, in the preset folder.
    juce::File getProposedSaveFile() const;

    // Writes the current state to the file, which is replaced as a whole or
    // left as it was. Remembers the file's folder first. On failure posts
    // fxpSaveCannotCreateFile with the path and the reason; returns whether
    // the file was written. The file is taken as given: the dialog side
    // appends the extension (PresetFileNames::withFxpExtension) and asks
    // before replacing a file the user did not confirm.
    bool savePresetTo (const juce::File& file);

    // Loads the preset file into the running state through the transmitter,
    // which reports the outcome. Remembers the file's folder first. A file
    // that cannot be opened posts fxpLoadFileNotAccessible; one that is no
    // preset file is reported as errorPresetFailedToLoadBinaryData, with a
    // reason line when it is not a regular file, too large or truncated.
    // Returns whether the state was loaded; the state is unchanged otherwise.
    bool loadPresetFrom (const juce::File& file);

    // The stream a save writes through; tests put a failing one in.
    void setStreamOpener (FxpFileWriter::StreamOpener opener) { streamOpener = std::move (opener); }

private:
    juce::String getApplicationId() const;
    juce::MemoryBlock writeDocument() const;
    void postError (const juce::String& text) const;
    bool rejectFile (const juce::String& reason) const;

    FxpFileWriter::StreamOpener streamOpener;
};
} // namespace lullspan
