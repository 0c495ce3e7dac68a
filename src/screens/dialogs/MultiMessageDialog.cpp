#include "screens/dialogs/MultiMessageDialog.h"

#include "ui/components/BwComponent.h"
#include "ui/controls/RegionClickControl.h"

namespace lullspan
{
namespace
{
    void growBy (juce::Component& c, const juce::Point<int>& delta)
    {
        c.setSize (juce::jmax (0, c.getWidth() + delta.x), juce::jmax (0, c.getHeight() + delta.y));
    }
} // namespace

MultiMessageDialog::MultiMessageDialog (int w, int h, const juce::String& t, const juce::StringArray& captions,
                                        const juce::StringArray& texts)
    : ButtonRowDialog (w, h, t, captions), messages (texts)
{
    dialog = this;
}

MultiMessageDialog::~MultiMessageDialog() = default;

void MultiMessageDialog::createUi (const ServiceProvider& p, juce::Component* parentComponent)
{
    ButtonRowDialog::createUi (p, parentComponent);

    list = new BwComponent (p);
    list->setInterceptsMouseClicks (false, true);
    for (const auto& text : messages)
    {
        auto* row = addTextRow (text, list);
        fitTextRow (row, content->getWidth());
        rows.push_back (row);
    }

    viewport = new juce::Viewport (juce::String());
    const int bar = viewport->getScrollBarThickness();
    // The scroll bar lies in the panel's right margin, beside the text column.
    content->setSize (juce::jmax (0, content->getWidth() + bar), content->getHeight());
    viewport->setBounds (0, 0, content->getWidth(), content->getHeight());
    viewport->setVisible (true);
    content->addChildComponent (viewport);
    viewport->setViewedComponent (list, true);
    list->setVisible (true);
    list->setBounds (0, 0, viewport->getWidth() - juce::jmin (viewport->getWidth(), bar), viewport->getHeight());
    viewport->setScrollBarsShown (true, false, false, false);
}

void MultiMessageDialog::layout()
{
    int y = 0;
    for (auto* row : rows)
    {
        if (row == nullptr)
            continue;
        row->setTopLeftPosition (0, y);
        y += row->getHeight() + rowSpacing;
    }
    if (list == nullptr)
        return;
    if (y >= list->getHeight())
        list->setSize (list->getWidth(), y);
    else
        resizeBy ({ 0, y - list->getHeight() });
}

void MultiMessageDialog::resizeBy (const juce::Point<int>& delta)
{
    ButtonRowDialog::resizeBy (delta);
    if (list != nullptr)
        growBy (*list, delta);
    if (viewport != nullptr)
        growBy (*viewport, delta);
}

void MultiMessageDialog::onButton (ClickControl*, int index)
{
    reportAndClose (index, callback);
}

void MultiMessageDialog::openWithCallback (Callback newCallback)
{
    DialogCallbackHandler<int>::openWithCallback (std::move (newCallback));
}

void MultiMessageDialog::open()
{
    openWithCallback ([] (const int&) {});
}
} // namespace lullspan
