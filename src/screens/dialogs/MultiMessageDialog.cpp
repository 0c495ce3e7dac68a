#include "screens/dialogs/MultiMessageDialog.h"

#include "ui/components/BwComponent.h"
#include "ui/controls/RegionClickControl.h"

namespace lullspan
{
MultiMessageDialog::MultiMessageDialog (int w, int h, const juce::String& t, const juce::StringArray& captions,
                                        const juce::StringArray& texts)
    : ScrollingListDialog (w, h, t, captions), messages (texts)
{
    dialog = this;
}

MultiMessageDialog::~MultiMessageDialog() = default;

void MultiMessageDialog::createUi (const ServiceProvider& p, juce::Component* parentComponent)
{
    ScrollingListDialog::createUi (p, parentComponent);

    createList (p);
    for (const auto& text : messages)
    {
        auto* row = addTextRow (text, list);
        fitTextRow (row, content->getWidth());
        rows.push_back (row);
    }

    showListInViewport();
}

void MultiMessageDialog::layout()
{
    int y = 0;
    int lastLine = 0; // the bottom of the last row with a line to show
    for (auto* row : rows)
    {
        if (row == nullptr)
            continue;
        row->setTopLeftPosition (0, y);
        if (row->getHeight() > 0)
            lastLine = y + row->getHeight();
        y += row->getHeight() + rowSpacing;
    }
    if (list == nullptr)
        return;
    // A list that scrolls ends at its last line, with no spacing to scroll
    // past; a dialog that shrinks to its rows keeps the spacing after them.
    fitListTo (lastLine > list->getHeight() ? lastLine : juce::jmin (y, list->getHeight()));
}

void MultiMessageDialog::onButton (ClickControl*, int index)
{
    if (copyOnButton (index))
        return;
    reportAndClose (index, callback);
}

void MultiMessageDialog::openWithCallback (Callback newCallback)
{
    DialogCallbackHandler<int>::openWithCallback (std::move (newCallback));
}

void MultiMessageDialog::copyWith (int index, const juce::String& text)
{
    setCopyButton (index, [text] { return text; });
}

void MultiMessageDialog::open()
{
    openWithCallback ([] (const int&) {});
}
} // namespace lullspan
