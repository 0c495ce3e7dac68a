/*
 * Shows one image per control state through an SvgsHandler, making only the current state's image
 * visible and placing all of them inside the borders by the justification. Construction adds every
 * reference and tracks the largest image width and height separately for getPreferredSize. A style
 * change runs updateAppearance, which recolours each state's image from its palette, resolved
 * along the fallback chain, and then reshows, repositions and repaints. A state change only swaps
 * which image is visible.
 */
#include "ui/elements/SvgElement.h"

namespace lullspan
{
SvgElement::SvgElement (const ServiceProvider& p, const std::array<SvgReference, controlStateCount>& references,
                        const StyleWrapper& style)
    : ControlElement (p), images (*this, {})
{
    // Image i must belong to control state i, because showStateImage shows the image at the index
    // of the current state.
    for (const auto& reference : references)
        addSvg (reference);
    showStateImage();
    setStyle (style);
}

SvgElement::~SvgElement() = default;

const ControlStateValuesProvider<const PaletteAttribute&>& SvgElement::statePalettes()
{
    static const ControlStateValuesProvider<const PaletteAttribute&> palettes (NORMAL, OVER, DOWN, ON, ON_OVER,
                                                                              ON_DOWN, DISABLED);
    return palettes;
}

void SvgElement::addSvg (const SvgReference& reference)
{
    const auto& svg = images.add (reference);
    // Width and height are maxed independently: images of 20x10 and 12x16 give 20x16.
    maxContentSize.x = std::max (maxContentSize.x, svg.getImageBounds().getWidth());
    maxContentSize.y = std::max (maxContentSize.y, svg.getImageBounds().getHeight());
}

const SvgPalette& SvgElement::getStatePalette (ControlState state) const
{
    const auto holds = attributeChecker (statePalettes());
    auto s = state;
    // Follows the fallback chain until a state whose palette attribute is set. When fallbackState
    // returns its own input, the chain has ended and the default palette is used.
    while (! holds (s))
    {
        const auto next = fallbackState (s);
        if (next == s)
            return AttributeKind<AttributeType::PALETTE>::defaultValue();
        s = next;
    }
    return getAttribute (statePalettes().get (s));
}

void SvgElement::showStateImage()
{
    images.show (static_cast<int> (getControlState()));
}

void SvgElement::updateSvgPositions()
{
    const auto& b = getAttribute (BORDERS);
    const auto justification = getAttribute (JUSTIFICATION);
    const float w = static_cast<float> (getWidth());
    const float h = static_cast<float> (getHeight());
    // The inner area is the size less the borders, rounded to whole pixels.
    const juce::Rectangle<int> area (juce::roundToInt (b.getLeft()), juce::roundToInt (b.getTop()),
                                     juce::roundToInt (w - (b.getLeft() + b.getRight())),
                                     juce::roundToInt (h - (b.getTop() + b.getBottom())));

    for (auto* svg : images.getSvgs())
    {
        const int cw = svg->getImageBounds().getWidth();
        const int ch = svg->getImageBounds().getHeight();
        int x = area.getX();
        // Horizontal centring wins over right; with neither flag the image sits at the area's
        // left. Integer division rounds down: an area 31 wide and an image 20 wide give an offset
        // of 5.
        if (justification.testFlags (juce::Justification::horizontallyCentred))
            x = area.getX() + (area.getWidth() - cw) / 2;
        else if (justification.testFlags (juce::Justification::right))
            x = area.getX() + area.getWidth() - cw;
        int y = area.getY();
        // Vertical placement follows the same rule: centring wins over bottom, and the default is
        // the top.
        if (justification.testFlags (juce::Justification::verticallyCentred))
            y = area.getY() + (area.getHeight() - ch) / 2;
        else if (justification.testFlags (juce::Justification::bottom))
            y = area.getY() + area.getHeight() - ch;

        // The drawing's own origin lands on (x, y); where its declared area
        // starts within the drawing is not taken into account.
        const auto origin = svg->getOrigin();
        svg->setTopLeftPosition (x - origin.x, y - origin.y);
    }
}

std::optional<juce::Point<int>> SvgElement::getPreferredSize()
{
    const auto& b = getAttribute (BORDERS);
    // Borders and the largest image size are added in float and then truncated.
    return juce::Point<int> (static_cast<int> (b.getLeft() + b.getRight() + static_cast<float> (maxContentSize.x)),
                             static_cast<int> (b.getTop() + b.getBottom() + static_cast<float> (maxContentSize.y)));
}

void SvgElement::resized()
{
    updateSvgPositions();
}

void SvgElement::updateAppearance()
{
    for (int s = 0; s < controlStateCount; ++s)
    {
        // Stops early if the handler holds fewer images than there are states.
        if (s >= static_cast<int> (images.getSvgs().size()))
            break;
        auto* svg = images.getSvgs()[static_cast<std::size_t> (s)];
        // Each pair sets one palette slot of that state's image to its colour.
        for (const auto& pair : getStatePalette (static_cast<ControlState> (s)).pairs)
            svg->setPaletteColour (pair.slot, pair.colour);
    }
    showStateImage();
    updateSvgPositions();
    repaint();
}

void SvgElement::controlStateChanged()
{
    showStateImage();
    ControlElement::controlStateChanged(); // repaint and the state hook
}

const AttributeRegistry& SvgElement::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}

void SvgElement::stylesChanged()
{
    updateAppearance();
}
} // namespace lullspan
