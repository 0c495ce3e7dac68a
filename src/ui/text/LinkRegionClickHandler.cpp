/*
 * Makes a text element's "link" runs clickable inside a region click control. getRegionAt lays the
 * text out and returns the index of the link run whose rectangle holds the point. regionClicked
 * passes that run's first argument to the link function. regionStateChanged shows a pointing hand
 * while a region is active. A region index is a run index, so regionClicked checks it against the
 * current runs.
 */
#include "ui/text/LinkRegionClickHandler.h"

#include "ui/text/TextElement.h"

namespace lullspan
{
LinkRegionClickHandler::LinkRegionClickHandler (TextElement& t, std::function<void (juce::String)> f) : text (t)
{
    // An empty function leaves onLink empty, so regionClicked returns early on every click.
    if (f)
        onLink = [open = std::move (f)] (const juce::String& target) { open (target); };
}

void LinkRegionClickHandler::setControl (juce::Component* c)
{
    control = c;
}

std::optional<int> LinkRegionClickHandler::getRegionAt (const juce::Point<int>& position) const
{
    // Runs the pending stages first, so the rectangles match the current text and size.
    text.prepareLayout();
    const auto& runs = text.getRuns();
    const auto& regions = text.getRunRegions();
    for (std::size_t i = 0; i < runs.size() && i < regions.size(); ++i)
    {
        if (runs[i].kind != "link")
            continue;
        for (const auto& r : regions[i])
            if (r.contains (position))
                return static_cast<int> (i);
    }
    return std::nullopt;
}

void LinkRegionClickHandler::regionClicked (int region, juce::ModifierKeys)
{
    const auto& runs = text.getRuns();
    // An index from an older text may name no run now; it is ignored.
    if (region < 0 || region >= static_cast<int> (runs.size()) || ! onLink)
        return;
    const auto& run = runs[static_cast<std::size_t> (region)];
    if (run.arguments.isEmpty())
        return;
    onLink (run.arguments[0]);
}

void LinkRegionClickHandler::regionStateChanged (std::optional<int> region, ControlState)
{
    if (control == nullptr)
        return;
    // Leaving a link restores the parent's cursor, or the normal one without a parent.
    if (region.has_value())
        control->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    else if (auto* parent = control->getParentComponent())
        control->setMouseCursor (parent->getMouseCursor());
    else
        control->setMouseCursor (juce::MouseCursor::NormalCursor);
}
} // namespace lullspan
