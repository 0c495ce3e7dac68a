#pragma once

#include "core/services/ServiceProviderCarrier.h"
#include "screens/presets/PresetFiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace lullspan
{
class MainMenuBuilder;

// The main menu's "Load FXP" and "Save FXP": the file dialogs in front of the
// preset file work. At most one file dialog is pending; starting another, or
// destroying this object (the editor closes), ends the previous one without
// its callback running. JUCE's own file browser is used: the platform's
// dialog would run a helper program in the host's process and change its
// working folder. Message thread only.
class PresetFileDialogs : public ServiceProviderCarrier
{
public:
    explicit PresetFileDialogs (const ServiceProvider& provider);
    ~PresetFileDialogs();

    // Adds the PRESET section filler with "Load FXP" and "Save FXP".
    void addMenuEntries (MainMenuBuilder& builder);

    // Open the file dialogs; the chosen file goes to the callbacks below.
    void saveFxp();
    void loadFxp();

    // The save dialog's answer. An empty file (cancelled) does nothing.
    // ".fxp" is appended when missing; when the appended name exists, the
    // dialog's own overwrite question was about another name, so the user is
    // asked ("Replace" / "Cancel") before that file is replaced.
    void onSaveChosen (const juce::File& chosen);

    // The open dialog's answer. An empty file (cancelled) does nothing.
    void onLoadChosen (const juce::File& chosen);

    juce::FileChooser* getFileChooser() const noexcept { return fileChooser.get(); }
    PresetFiles& getPresetFiles() noexcept { return presets; }

    static constexpr int saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                     | juce::FileBrowserComponent::warnAboutOverwriting;
    static constexpr int loadFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

private:
    void askBeforeReplacing (const juce::File& file);

    PresetFiles presets;
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetFileDialogs)
};
} // namespace lullspan
