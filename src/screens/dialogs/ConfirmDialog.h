#pragma once

#include "screens/dialogs/ButtonRowDialog.h"
#include "screens/dialogs/DialogCallbackHandler.h"

namespace lullspan
{
// A message and a hint under a title, with a row of buttons. The given
// height fits one line of each; more lines grow the dialog.
class ConfirmDialog : public ButtonRowDialog, public DialogCallbackHandler<int>
{
public:
    ConfirmDialog (int width, int height, const juce::String& title, const juce::StringArray& captions,
                   const juce::String& message, const juce::String& hint);
    ~ConfirmDialog() override;

    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    void layout() override;
    void onButton (ClickControl* button, int index) override;

    RegionClickControl* getMessageRow() const noexcept { return messageRow; }
    RegionClickControl* getHintRow() const noexcept { return hintRow; }

protected:
    juce::String message;
    juce::String hint;
    RegionClickControl* messageRow = nullptr;
    RegionClickControl* hintRow = nullptr;
};

// A confirm dialog opened without a callback.
class MessageDialog : public ConfirmDialog
{
public:
    using ConfirmDialog::ConfirmDialog;

    void open();
};
} // namespace lullspan
