/*
 * Draws the range slider from its parent RangeSliderControl's geometry. getHandlePositions clamps
 * the low and high values and maps them to pixel centres, and paint fills the bar between those
 * centres. positionHandles moves each handle image to its centre and picks the image by whether
 * the control's current zone is that handle's. Changes of size, state and value reposition the
 * handles; without a RangeSliderControl parent, nothing is drawn or placed.
 */
#include "ui/sliders/RangeSliderElementLullspan.h"

#include "ui/range/RangeSliderControl.h"
#include "ui/resources/UiResources.h"
#include "ui/sliders/RangeSliderHandleIndex.h"

namespace lullspan
{
namespace
{
std::vector<SvgReference> handleImages()
{
    return { SvgReference (UiResources::sliderButton()), SvgReference (UiResources::sliderButtonHover()),
             SvgReference (UiResources::sliderButtonActive()) };
}
} // namespace

// Each handle gets its own set of the three images and shows the normal one until it is first
// positioned.
RangeSliderElementLullspan::RangeSliderElementLullspan (const ServiceProvider& p, const StyleWrapper& style)
    : RangeSliderElementBase (p), lowHandle (*this, handleImages()), highHandle (*this, handleImages())
{
    lowHandle.show (0);
    highHandle.show (0);
    setStyle (style);
}

RangeSliderElementLullspan::~RangeSliderElementLullspan() = default;

void RangeSliderElementLullspan::setBarColours (juce::Colour normal, juce::Colour hover)
{
    barColour = normal;
    barColourHover = hover;
    repaint();
}

void RangeSliderElementLullspan::setParentControl (ControlElement* parent)
{
    // A parent of any other kind leaves slider null, which makes paint and positioning do nothing.
    slider = dynamic_cast<RangeSliderControl*> (parent);
    RangeSliderElementBase::setParentControl (parent);
}

std::pair<int, int> RangeSliderElementLullspan::getHandlePositions() const
{
    if (slider == nullptr)
        return { 0, 0 };
    const auto g = slider->getGeometry();
    const float low = slider->getClampedLow (g);
    // The high value is clamped given the already clamped low, so low must be computed first.
    const float high = slider->getClampedHigh (g, low);
    return { g.lowPosition (low), g.highPosition (high) };
}

void RangeSliderElementLullspan::paint (juce::Graphics& g)
{
    if (slider == nullptr)
        return;
    const int w = getWidth();
    const int h = getHeight();
    g.setColour (getAttribute (BACKGROUND));
    g.fillRect (6, 8, w - 12, h - 16);

    const auto [lowPos, highPos] = getHandlePositions();
    // Any non-zero mouse state shows the hover colour.
    g.setColour (slider->getMouseState() != 0 ? barColourHover : barColour);
    g.fillRect (juce::Rectangle<float> (static_cast<float> (lowPos), 8.0f, static_cast<float> (highPos - lowPos),
                                        static_cast<float> (h - 16)));
}

void RangeSliderElementLullspan::placeHandle (SvgsHandler& handle, int zone, int x)
{
    handle.show (rangeSliderHandleIndex (slider->getCurrentZone() == zone, getControlState()));
    auto* svg = handle.getShown();
    if (svg == nullptr)
        return;
    const auto bounds = svg->getImageBounds();
    const auto origin = svg->getOrigin();
    // Integer centring example: an image 15 wide, with bounds at x 0 and origin 0, placed for x 40
    // gets its left edge at 40 - 7 = 33.
    svg->setTopLeftPosition (x - bounds.getWidth() / 2 - (origin.x + bounds.getX()),
                             getHeight() / 2 - bounds.getHeight() / 2 - (origin.y + bounds.getY()));
}

void RangeSliderElementLullspan::positionHandles()
{
    if (slider == nullptr)
        return;
    const auto [lowPos, highPos] = getHandlePositions();
    // The handle images sit 2 pixels inside the bar's ends.
    placeHandle (lowHandle, RangeSliderGeometry::lowZone, lowPos + 2);
    placeHandle (highHandle, RangeSliderGeometry::highZone, highPos - 2);
}

void RangeSliderElementLullspan::resized()
{
    positionHandles();
}

void RangeSliderElementLullspan::controlStateChanged()
{
    positionHandles();
    RangeSliderElementBase::controlStateChanged(); // repaint and the state hook
}

void RangeSliderElementLullspan::updateAppearance()
{
    repaint();
    const auto& palette = getAttribute (PALETTE);
    lowHandle.setPaletteForAll (palette);
    highHandle.setPaletteForAll (palette);
}

void RangeSliderElementLullspan::valueChanged (ValueAdapter&, StateUpdateContext)
{
    positionHandles();
    repaint();
    // After placement, the control state is recomputed for the new values.
    updateControlState();
}

const AttributeRegistry& RangeSliderElementLullspan::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}

void RangeSliderElementLullspan::stylesChanged()
{
    updateAppearance();
}
} // namespace lullspan
