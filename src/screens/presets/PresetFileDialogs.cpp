/*
 * Connects the main menu's FXP entries to asynchronous JUCE file choosers and passes the chosen
 * files on to PresetFiles. Each launch replaces fileChooser. Every callback captures a
 * WeakReference, so a callback that arrives after destruction does nothing. A save whose name
 * needed ".fxp" appended, and whose appended name already exists, goes through a ConfirmDialog
 * before savePresetTo. A load goes straight to loadPresetFrom.
 */
#include "screens/presets/PresetFileDialogs.h"

#include "core/util/MessageThreadCheck.h"
#include "screens/dialogs/ConfirmDialog.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/presets/PresetFileNames.h"
#include "texts/Texts.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/text/EscapeMarkup.h"

namespace lullspan
{
namespace
{
    // The main menu section the entries are added to through MainMenuBuilder::addToSection.
    constexpr int presetSection = 2;
    // Passed to FileChooser as its native-dialog flag; false selects JUCE's own browser component.
    constexpr bool useNativeDialog = false;
} // namespace

PresetFileDialogs::PresetFileDialogs (const ServiceProvider& p) : ServiceProviderCarrier (p), presets (p)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
}

PresetFileDialogs::~PresetFileDialogs()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    masterReference.clear(); // a dialog closing with the chooser finds nobody
    fileChooser.reset();
}

void PresetFileDialogs::addMenuEntries (MainMenuBuilder& builder)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // The filler can run whenever the menu is built, so both it and each item check self again
    // when they are called.
    builder.addToSection (presetSection, [self = juce::WeakReference<PresetFileDialogs> (this)] (CallbackPopupMenu& menu) {
        if (self == nullptr)
            return;
        menu.addItem ([self] { if (self != nullptr) self->loadFxp(); }, "Load FXP", true, false);
        menu.addItem ([self] { if (self != nullptr) self->saveFxp(); }, "Save FXP", true, false);
    });
}

void PresetFileDialogs::saveFxp()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // The pending chooser is destroyed before the new one is made, so at most one exists.
    fileChooser.reset();
    fileChooser = std::make_unique<juce::FileChooser> (Texts::instance().fxpSaveDialogTitle.getText(),
                                                       presets.getProposedSaveFile(), "*.fxp", useNativeDialog);
    // The result is an empty file when the user cancels, and onSaveChosen checks for that.
    fileChooser->launchAsync (saveFlags, [self = juce::WeakReference<PresetFileDialogs> (this)] (const juce::FileChooser& chooser) {
        if (self != nullptr)
            self->onSaveChosen (chooser.getResult());
    });
}

void PresetFileDialogs::loadFxp()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    fileChooser.reset();
    fileChooser = std::make_unique<juce::FileChooser> (Texts::instance().fxpLoadDialogTitle.getText(),
                                                       presets.getPresetFolder(), "*.fxp", useNativeDialog);
    fileChooser->launchAsync (loadFlags, [self = juce::WeakReference<PresetFileDialogs> (this)] (const juce::FileChooser& chooser) {
        if (self != nullptr)
            self->onLoadChosen (chooser.getResult());
    });
}

void PresetFileDialogs::onSaveChosen (const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;
    // Typing "Bass" when "Bass.fxp" exists leads to the question. Typing "Bass.fxp" does not,
    // because warnAboutOverwriting already asked about that exact name.
    const auto file = PresetFileNames::withFxpExtension (chosen);
    if (PresetFileNames::appendedNameExists (chosen))
        askBeforeReplacing (file);
    else
        presets.savePresetTo (file);
}

void PresetFileDialogs::onLoadChosen (const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;
    presets.loadPresetFrom (chosen);
}

void PresetFileDialogs::askBeforeReplacing (const juce::File& file)
{
    auto* dialogs = provider->findService<Dialogs> (ServiceDomain::Editor);
    // With no dialog layer to show the question, nothing is saved.
    if (dialogs == nullptr || dialogs->isClosing() || dialogs->getLayer() == nullptr)
        return; // nobody to ask: the file stays as it is
    const auto& texts = Texts::instance();
    // The file name is escaped because the question text is markup.
    auto* dialog = new ConfirmDialog (416, 150, texts.fxpReplaceTitle.getText(), { "Replace", "Cancel" },
                                      texts.fxpReplaceQuestion.getTextWithReplacements (
                                          { { "name", escapeMarkup (file.getFileName()) } }),
                                      {});
    // Provider and parent are set before prepare, which receives the dialog with both in place.
    dialog->provider = &dialogs->getServiceProvider();
    dialog->parent = dialogs->getLayer();
    dialogs->prepare (*dialog);
    // The file is captured by value. Index 0 is "Replace"; any other answer, or this object being
    // gone, leaves the file untouched.
    dialog->openWithCallback ([self = juce::WeakReference<PresetFileDialogs> (this), file] (const int& index) {
        if (index == 0 && self != nullptr)
            self->presets.savePresetTo (file);
    });
}
} // namespace lullspan
