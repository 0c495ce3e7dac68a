#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace lullspan
{
// Section headers and spacer rows as menu items with a component of their
// own. JUCE (7.0.5) draws a section-header item through a header component
// that adds half the height and a quarter of the width to what the
// look-and-feel answers and passes on neither the item's image nor its
// flags; this component answers exactly what the look-and-feel does and
// draws the header with the item's image (BwLookAndFeel::drawHeader). With
// another look-and-feel it draws as that one draws section headers.
class MenuHeaderComponent : public juce::PopupMenu::CustomComponent
{
public:
    explicit MenuHeaderComponent (const juce::String& text);

    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void paint (juce::Graphics& g) override;

    const juce::String& getText() const noexcept { return text; }

private:
    const juce::String text;
};

// The id of header rows. JUCE wants a non-zero id for every item that is not
// one of its own headers or separators; the row is disabled, so it is never
// chosen, and a result of 0 or less chooses nothing anyway.
constexpr int menuHeaderItemId = -1;

// A header row (or a spacer row, for a text that starts with the
// look-and-feel's spacer mark): disabled, never highlighted or chosen.
juce::PopupMenu::Item makeMenuHeaderItem (const juce::String& text, bool ticked = false,
                                          std::unique_ptr<juce::Drawable> image = {});

// Whether the item is a header or spacer row made above.
bool isMenuHeaderItem (const juce::PopupMenu::Item& item);
} // namespace lullspan
