#pragma once

#include "ui/attributes/kinds/LabelElementAttributes.h"
#include "ui/controls/ControlElement.h"
#include "ui/elements/LabelText.h"

namespace lullspan
{
// One line of text in the colour of the control state: a caption, a value
// display or a button text. The text is never squeezed. A wrapping label
// (a dialog's title) goes on over as many lines as its text needs instead.
class LabelElement : public ControlElement, public LabelElementAttributes
{
public:
    LabelElement (const ServiceProvider& provider, LabelText text, const StyleWrapper& style);

    void paint (juce::Graphics& g) override;
    // The text's width and height plus the borders, and 2 pixels of width.
    std::optional<juce::Point<int>> getPreferredSize() override;
    const AttributeRegistry& getAttributeRegistry() const override;

    static const ControlStateValuesProvider<const ColourAttribute&>& stateColours();

    // The text shown now.
    juce::String getText();
    void setLabelText (LabelText text);

    // Whether a text too wide for the label goes on over further lines
    // (wrapIntoLines) instead of ending in an ellipsis; off by default.
    void setWrapping (bool shouldWrap);
    // The lines the text takes in a text area that wide (inside the borders):
    // one unless the label wraps.
    juce::StringArray linesAt (float textWidth);
    // The glyphs as paint draws them, in the label's coordinates.
    juce::GlyphArrangement arrangeGlyphs();
    // The font of the style (JUCE's default without one).
    juce::Font getFont() const;

private:
    // What paint hands to drawFittedText: the text (its lines joined by line
    // breaks when wrapping), the text area and the number of lines.
    struct Fitted
    {
        juce::String text;
        juce::Rectangle<int> area;
        int lines = 1;
    };
    Fitted fitted();

    LabelText labelText;
    bool wrapping = false;
};
} // namespace lullspan
