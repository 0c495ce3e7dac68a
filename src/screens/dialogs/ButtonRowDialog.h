#pragma once

#include "screens/dialogs/TitleDialog.h"

namespace lullspan
{
class ClickControl;

// A title dialog with a centred row of buttons under its content, one per
// caption, left to right; a button's index is its position in the row.
class ButtonRowDialog : public TitleDialog
{
public:
    ButtonRowDialog (int width, int height, const juce::String& title, const juce::StringArray& captions);
    ~ButtonRowDialog() override;

    // Deleted from outside (the editor closes): reports -1 unless the dialog
    // already closed, then goes.
    void componentBeingDeleted (juce::Component& component) override;
    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    // The row keeps its place under the content and its distance from the
    // panel's bottom.
    void resizeBy (const juce::Point<int>& delta) override;

    // The result: a button and its index, or null and -1 when the dialog went
    // away without a click.
    virtual void onButton (ClickControl* button, int index) = 0;

    // Clicking the button calls onButton with it and its index (the number
    // of buttons pushed before it).
    void pushButton (ClickControl* button);

    const std::vector<ClickControl*>& getButtons() const noexcept { return buttons; }

    // The caption of a button that copies the dialog's text.
    static juce::String copyCaption();
    BwComponent* getButtonRow() const noexcept { return buttonRow; }

protected:
    // Reports the index once and closes: `closed` is set before the callback
    // runs, so a callback that deletes the dialog layer adds no -1; the UI is
    // destroyed afterwards only if this dialog still exists. A click after
    // the close reports nothing.
    void reportAndClose (int index, const std::function<void (const int&)>& callback);

    // Makes the button at the index a copy button: onButton hands its clicks
    // to copyOnButton, which puts the text on the system clipboard and leaves
    // the dialog open, so the user can still read what was copied.
    void setCopyButton (int index, std::function<juce::String()> text);
    // Copies and returns true when the index is the copy button's.
    bool copyOnButton (int index) const;

    BwComponent* buttonRow = nullptr;
    std::vector<ClickControl*> buttons;
    juce::StringArray buttonLabels;

private:
    int copyButtonIndex = -1;
    std::function<juce::String()> copyText;
};
} // namespace lullspan
