#pragma once

#include "screens/dialogs/ScrollingListDialog.h"
#include "screens/dialogs/DialogCallbackHandler.h"

namespace lullspan
{
// One text row per message in a scrolling list under a title; a list
// shorter than the content shrinks the dialog, a longer one scrolls. A
// button may copy a text instead of closing.
class MultiMessageDialog : public ScrollingListDialog, public DialogCallbackHandler<int>
{
public:
    MultiMessageDialog (int width, int height, const juce::String& title, const juce::StringArray& captions,
                        const juce::StringArray& messages);
    ~MultiMessageDialog() override;

    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    void layout() override;
    void onButton (ClickControl* button, int index) override;
    void openWithCallback (Callback newCallback) override;

    // Opens without a callback.
    void open();

    // The button at the index copies the text (see setCopyButton) without
    // calling the callback or closing the dialog.
    void copyWith (int index, const juce::String& text);

    const std::vector<RegionClickControl*>& getRows() const noexcept { return rows; }

protected:
    juce::StringArray messages;
    int rowSpacing = 14;
    std::vector<RegionClickControl*> rows;
};
} // namespace lullspan
