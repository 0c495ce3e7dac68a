#pragma once

#include "product/editor/main/AudioEditor.h"
#include "product/editor/view/MainView.h"

#include <memory>

namespace lullspan
{
class PresetFileDialogs;

// The product's editor with its whole view: on top of the main screen, its
// background and help screen, the main menu's HELP and PRESET sections and
// the product's controls (see MainView), which the editor recolours with
// the effect's level and whose bypass hint follows the host's transport.
class MainViewEditor : public AudioEditor
{
public:
    MainViewEditor (const ServiceProvider& provider, AudioProcessorBase& processor);
    ~MainViewEditor() override;

    void createUi() override;

    const MainView::Controls& getControls() const noexcept { return controls; }
    PresetFileDialogs* getPresetFileDialogs() const noexcept { return presetFileDialogs.get(); }

    // A new editor of this kind for the processor, with its domain filled;
    // null while the processor's previous editor still exists.
    static juce::AudioProcessorEditor* create (AudioProcessorBase& processor);

    // Makes every product factory of the process build this editor.
    static void install();

private:
    MainView::Controls controls;
    std::unique_ptr<PresetFileDialogs> presetFileDialogs;
};
} // namespace lullspan
