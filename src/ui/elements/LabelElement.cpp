#include "ui/elements/LabelElement.h"

namespace lullspan
{
LabelElement::LabelElement (const ServiceProvider& p, LabelText text, const StyleWrapper& style)
    : ControlElement (p), labelText (std::move (text))
{
    setStyle (style);
}

const ControlStateValuesProvider<const ColourAttribute&>& LabelElement::stateColours()
{
    static const ControlStateValuesProvider<const ColourAttribute&> colours (NORMAL, OVER, DOWN, ON, ON_OVER,
                                                                            ON_DOWN, DISABLED);
    return colours;
}

juce::String LabelElement::getText()
{
    return labelText.getText (getValueAdapter());
}

void LabelElement::setLabelText (LabelText text)
{
    labelText = std::move (text);
    repaint();
}

juce::Font LabelElement::getFont() const
{
    const auto& font = getAttribute (FONT);
    return font.has_value() ? *font : juce::Font();
}

void LabelElement::paint (juce::Graphics& g)
{
    const auto& b = getAttribute (BORDERS);
    const float w = static_cast<float> (getWidth());
    const float h = static_cast<float> (getHeight());
    g.setFont (getFont());
    g.setColour (getStateColour (getControlState(), stateColours()));
    g.drawFittedText (getText(), juce::roundToInt (b.getLeft()), juce::roundToInt (b.getTop()),
                      juce::roundToInt (w - b.getLeft() - b.getRight()), juce::roundToInt (h - b.getTop() - b.getBottom()),
                      getAttribute (JUSTIFICATION), 1, 1.0f);
}

std::optional<juce::Point<int>> LabelElement::getPreferredSize()
{
    const auto& b = getAttribute (BORDERS);
    const auto text = getText();
    float tw = 0.0f, th = 0.0f;
    if (text.isNotEmpty())
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (getFont(), text, 0.0f, 0.0f, 10000.0f, 10000.0f, getAttribute (JUSTIFICATION), 10000, 1.0f);
        const auto box = glyphs.getBoundingBox (0, -1, true);
        tw = box.getWidth();
        th = box.getHeight();
    }
    return juce::Point<int> (static_cast<int> (b.getLeft() + b.getRight() + tw) + 2,
                             static_cast<int> (b.getTop() + b.getBottom() + th));
}

const AttributeRegistry& LabelElement::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}
} // namespace lullspan
