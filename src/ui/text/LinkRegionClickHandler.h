#pragma once

#include "ui/controls/RegionClickHandler.h"

#include <functional>

namespace lullspan
{
class TextElement;

// Makes the "link" stretches of a text element clickable: a pointing hand
// over them, and a click hands the link's target to a function.
class LinkRegionClickHandler : public RegionClickHandler
{
public:
    LinkRegionClickHandler (TextElement& text, std::function<void (juce::String)> onLink);

    void setControl (juce::Component* control) override;
    // The index of the first link run with a rectangle holding the position
    // (control coordinates, as the text element lies over the whole control).
    std::optional<int> getRegionAt (const juce::Point<int>& position) const override;
    void regionClicked (int region, juce::ModifierKeys modifiers) override;
    void regionStateChanged (std::optional<int> region, ControlState state) override;

private:
    TextElement& text;
    juce::Component* control = nullptr;
    std::function<void (const juce::String&)> onLink;
};
} // namespace lullspan
