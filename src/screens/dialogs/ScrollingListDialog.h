#pragma once

#include "screens/dialogs/ButtonRowDialog.h"

namespace lullspan
{
class BwComponent;

// A button-row dialog whose content is a list of rows in a vertical
// viewport: a list shorter than the content shrinks the dialog, a longer one
// scrolls. Derived dialogs fill the list, then show it, then place the rows
// and fit the list to them.
class ScrollingListDialog : public ButtonRowDialog
{
public:
    using ButtonRowDialog::ButtonRowDialog;

    void resizeBy (const juce::Point<int>& delta) override;

    BwComponent* getList() const noexcept { return list; }
    juce::Viewport* getViewport() const noexcept { return viewport; }

protected:
    // The empty list, to add rows to.
    void createList (const ServiceProvider& provider);
    // Puts the list in a viewport filling the content; the scroll bar lies in
    // the panel's right margin, beside the text column.
    void showListInViewport();
    // The rows end at y: the list grows to it, or the dialog shrinks to it.
    void fitListTo (int y);

    BwComponent* list = nullptr;
    juce::Viewport* viewport = nullptr;
};
} // namespace lullspan
