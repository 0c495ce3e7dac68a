/*
 * Draws the label's text inside its borders in the colour of the current control state, taking the
 * text from its LabelText resolved against the bound value adapter. paint and arrangeGlyphs both
 * go through fitted(), which yields the area inside the borders and, when wrapping, the text
 * already broken into lines with their count. Because of that shared path, the glyph positions
 * that arrangeGlyphs returns match what paint draws. getPreferredSize instead measures the text
 * laid out freely, without wrapping.
 */
#include "ui/elements/LabelElement.h"

#include "ui/elements/WrappedLines.h"

namespace lullspan
{
LabelElement::LabelElement (const ServiceProvider& p, LabelText text, const StyleWrapper& style)
    : ControlElement (p), labelText (std::move (text))
{
    setStyle (style);
}

const ControlStateValuesProvider<const ColourAttribute&>& LabelElement::stateColours()
{
    // A function-local static, so every call returns the same provider, built once from the seven
    // state colour keys.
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
    // A style that sets no FONT yields a default-constructed juce::Font.
    return font.has_value() ? *font : juce::Font();
}

void LabelElement::setWrapping (bool shouldWrap)
{
    wrapping = shouldWrap;
    repaint();
}

juce::StringArray LabelElement::linesAt (float textWidth)
{
    const auto text = getText();
    // Without wrapping the whole text stays one element, so linesAt then always returns a single
    // line.
    return wrapping ? wrapIntoLines (getFont(), text, textWidth) : juce::StringArray (text);
}

LabelElement::Fitted LabelElement::fitted()
{
    const auto& b = getAttribute (BORDERS);
    const float w = static_cast<float> (getWidth());
    const float h = static_cast<float> (getHeight());
    Fitted f;
    // Borders are rounded to whole pixels: a width of 100 with left 3.4 and right 2.6 gives x 3
    // and width roundToInt (94) = 94.
    f.area = { juce::roundToInt (b.getLeft()), juce::roundToInt (b.getTop()),
               juce::roundToInt (w - b.getLeft() - b.getRight()), juce::roundToInt (h - b.getTop() - b.getBottom()) };
    if (! wrapping)
    {
        // The line count stays 1, so drawFittedText keeps the text on one line and ends it with an
        // ellipsis when too wide.
        f.text = getText();
        return f;
    }
    // Lines that each fit, joined by line breaks: JUCE lays such a text out
    // line by line and never ends one with an ellipsis.
    const auto lines = linesAt (static_cast<float> (f.area.getWidth()));
    f.text = lines.joinIntoString ("\n");
    // Kept at least 1, so drawFittedText always receives a usable line limit.
    f.lines = juce::jmax (1, lines.size());
    return f;
}

juce::GlyphArrangement LabelElement::arrangeGlyphs()
{
    const auto f = fitted();
    juce::GlyphArrangement glyphs;
    // Nothing is arranged for an empty text or an area with no width or height, which leaves the
    // arrangement empty.
    if (f.text.isNotEmpty() && ! f.area.isEmpty())
        glyphs.addFittedText (getFont(), f.text, (float) f.area.getX(), (float) f.area.getY(), (float) f.area.getWidth(),
                              (float) f.area.getHeight(), getAttribute (JUSTIFICATION), f.lines, 1.0f);
    return glyphs;
}

void LabelElement::paint (juce::Graphics& g)
{
    const auto f = fitted();
    g.setFont (getFont());
    g.setColour (getStateColour (getControlState(), stateColours()));
    g.drawFittedText (f.text, f.area, getAttribute (JUSTIFICATION), f.lines, 1.0f);
}

std::optional<juce::Point<int>> LabelElement::getPreferredSize()
{
    const auto& b = getAttribute (BORDERS);
    const auto text = getText();
    float tw = 0.0f, th = 0.0f;
    if (text.isNotEmpty())
    {
        juce::GlyphArrangement glyphs;
        // A 10000-pixel box with 10000 allowed lines lets the text take its natural width and
        // height. The horizontal scale of 1 keeps it from being squeezed.
        glyphs.addFittedText (getFont(), text, 0.0f, 0.0f, 10000.0f, 10000.0f, getAttribute (JUSTIFICATION), 10000, 1.0f);
        const auto box = glyphs.getBoundingBox (0, -1, true);
        tw = box.getWidth();
        th = box.getHeight();
    }
    // The borders and text size are summed in float and then truncated. Borders of 4 and 4 around
    // a text 50.6 wide give 58, plus 2 makes 60. The height gets no extra margin.
    return juce::Point<int> (static_cast<int> (b.getLeft() + b.getRight() + tw) + 2,
                             static_cast<int> (b.getTop() + b.getBottom() + th));
}

const AttributeRegistry& LabelElement::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}
} // namespace lullspan
