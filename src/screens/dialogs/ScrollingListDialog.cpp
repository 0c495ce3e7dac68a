#include "screens/dialogs/ScrollingListDialog.h"

#include "ui/components/BwComponent.h"

namespace lullspan
{
void ScrollingListDialog::createList (const ServiceProvider& provider)
{
    list = new BwComponent (provider);
    // The list takes the mouse itself, gaps between its rows included: a
    // wheel turned anywhere over it reaches the viewport (a row passes it up
    // the same way) instead of falling through to the dimming box.
    list->setInterceptsMouseClicks (true, true);
    list->setSize (content->getWidth(), 0);
}

void ScrollingListDialog::showListInViewport()
{
    viewport = new juce::Viewport (juce::String());
    const int bar = viewport->getScrollBarThickness();
    content->setSize (juce::jmax (0, content->getWidth() + bar), content->getHeight());
    viewport->setBounds (0, 0, content->getWidth(), content->getHeight());
    viewport->setVisible (true);
    content->addChildComponent (viewport);
    viewport->setViewedComponent (list, true);
    list->setVisible (true);
    list->setBounds (0, 0, viewport->getWidth() - juce::jmin (viewport->getWidth(), bar), viewport->getHeight());
    viewport->setScrollBarsShown (true, false, false, false);
}

void ScrollingListDialog::fitListTo (int y)
{
    if (list == nullptr)
        return;
    if (y >= list->getHeight())
        list->setSize (list->getWidth(), y);
    else
        resizeBy ({ 0, y - list->getHeight() });
}

void ScrollingListDialog::resizeBy (const juce::Point<int>& delta)
{
    ButtonRowDialog::resizeBy (delta);
    if (list != nullptr)
        growBy (*list, delta);
    if (viewport != nullptr)
        growBy (*viewport, delta);
}
} // namespace lullspan
