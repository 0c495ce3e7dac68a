#pragma once

#include "ui/attributes/kinds/LabelElementAttributes.h"
#include "ui/controls/ControlElement.h"
#include "ui/elements/LabelText.h"

namespace lullspan
{
// One line of text in the colour of the control state: a caption, a value
// display or a button text. The text is never squeezed.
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

private:
    juce::Font getFont() const;

    LabelText labelText;
};
} // namespace lullspan
