#pragma once

#include "screens/dialogs/OverlayDialog.h"

#include <vector>

namespace lullspan
{
class Box;
class BwComponent;
class LabelElement;
class RegionClickControl;

// A panel of fixed size centred on a dimming box that covers the whole
// parent and swallows its clicks, with an upper-case title and a content
// area for text rows.
class TitleDialog : public OverlayDialog
{
public:
    TitleDialog (int width, int height, const juce::String& title);
    ~TitleDialog() override;

    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    // Content and panel grow by the delta (never below 0); the panel stays
    // centred on the overlay.
    void resizeBy (const juce::Point<int>& delta) override;

    // A message row (a wrapped text with links) in the parent, or in the
    // content when null, at (0, 0) with the size of its text.
    RegionClickControl* addTextRow (const juce::String& text, juce::Component* parent = nullptr);
    // A hint row, styled as hints.
    RegionClickControl* addHintRow (const juce::String& text, juce::Component* parent = nullptr);
    // Wraps the row's text at the width and sizes the row to it.
    void fitTextRow (RegionClickControl* row, int width);

    const juce::String& getTitle() const noexcept { return title; }
    int getPanelWidth() const noexcept { return width; }
    int getPanelHeight() const noexcept { return height; }
    Box* getPanel() const noexcept { return panel; }
    LabelElement* getTitleLabel() const noexcept { return titleLabel; }
    BwComponent* getContent() const noexcept { return content; }
    const std::vector<RegionClickControl*>& getTextRows() const noexcept { return textRows; }
    const std::vector<RegionClickControl*>& getHintRows() const noexcept { return hintRows; }

protected:
    // Changes the component's size by delta, never below 0.
    static void growBy (juce::Component& component, const juce::Point<int>& delta);

    const ServiceProvider* uiProvider = nullptr;
    int width;
    int height;
    juce::String title;
    Box* panel = nullptr;
    LabelElement* titleLabel = nullptr;
    BwComponent* content = nullptr;
    std::vector<RegionClickControl*> hintRows;
    std::vector<RegionClickControl*> textRows;

private:
    RegionClickControl* addRow (const juce::String& text, juce::Component* parent, bool hint);
};
} // namespace lullspan
