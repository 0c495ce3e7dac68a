/*
 * Implements the fade slider. updateHandle maps the adapter's normalised value to handleX through
 * FadeSliderGeometry and places the matching handle image there. It reruns after each resize,
 * state, style and value change, so paint always draws the ramp and progress line from a current
 * handleX. Mouse moves only track whether the pointer is near the handle, which picks the hover
 * image. A press first jumps to the clicked step and then reaches the base drag handling.
 */
#include "ui/sliders/FadeSliderControl.h"

#include "core/state/leaves/SimpleStateModel.h"
#include "ui/mouse/ModifierChecks.h"
#include "ui/resources/UiResources.h"
#include "ui/sliders/FadeSliderGeometry.h"

namespace lullspan
{
namespace G = FadeSliderGeometry;

FadeSliderControl::FadeSliderControl (const ServiceProvider& p, ValueAdapterCarrier carrier, bool isAscending,
                                      SimpleStateModel<bool>& fade, const std::atomic<float>* fadeProgress,
                                      const StyleWrapper& style)
    : ReactiveControl (p, carrier),
      MoveControlBase (p, *this),
      ascending (isAscending),
      fadeState (fade),
      progress (fadeProgress),
      // OVER, DOWN, ON_OVER and ON_DOWN highlight; NORMAL, ON and DISABLED do not.
      highlightedByState { { false, true, true, false, true, true, false } },
      handleImages (*this, { SvgReference (UiResources::sliderButton()), SvgReference (UiResources::sliderButtonHover()),
                             SvgReference (UiResources::sliderButtonActive()) })
{
    // Without an adapter the slider draws its handle at 0 and never writes.
    updateHandle();
    dragMode = 1; // horizontal
    // Inverted on a fade-out slider, whose handle moves left as the value rises.
    setInverted (! ascending);
    if (auto* a = getValueAdapter())
        setResetValue (a->getDefaultNormalised());
    setStyle (style);
}

FadeSliderControl::~FadeSliderControl() = default;

juce::Colour FadeSliderControl::getFadeColour (ControlState state) const noexcept
{
    const auto index = static_cast<int> (state);
    // A state index outside the array gives the normal colour.
    const bool highlighted = index >= 0 && index < controlStateCount && highlightedByState[static_cast<std::size_t> (index)];
    return highlighted ? fadeColourHighlighted : fadeColour;
}

void FadeSliderControl::updateHandle()
{
    const auto* a = getValueAdapter();
    // Example: width 123 gives a 100-pixel track, so value 0.25 puts the handle at 31 on a fade-in
    // slider and at 92 on a fade-out one.
    handleX = G::handleX (getWidth(), a != nullptr ? a->getNormalised() : 0.0f, ascending, a != nullptr);

    handleImages.show (G::handleImageIndex (getControlState(), nearHandle));
    if (auto* svg = handleImages.getShown())
    {
        // The centre of the image's area lands on (handleX, h / 2).
        const auto area = svg->getImageBounds().toFloat() + svg->getOrigin().toFloat();
        // Offsetting by the area's centre keeps the handle centred whatever bounds offset or
        // origin the image has.
        svg->setTopLeftPosition (static_cast<int> (handleX - area.getCentreX()),
                                 static_cast<int> (static_cast<float> (getHeight()) / 2.0f - area.getCentreY()));
    }
}

void FadeSliderControl::mouseMove (const juce::MouseEvent& e)
{
    const auto pos = e.getEventRelativeTo (this).position;
    const bool inside = pos.x >= 0.0f && pos.x < static_cast<float> (getWidth()) && pos.y >= 0.0f
                        && pos.y < static_cast<float> (getHeight());
    // Outside the bounds, or in any other state, the near flag is cleared so the hover image does
    // not stick.
    if (getControlState() == ControlState::OVER && inside)
    {
        // Near means under 8 pixels from the truncated handle x. With handleX 31.6, x 24 is 7 away
        // and near, while x 23 is 8 away and not.
        const bool near = std::abs (pos.x - std::trunc (handleX)) < 8.0f;
        if (near == nearHandle)
            return;
        nearHandle = near;
        updateHandle();
    }
    else if (nearHandle)
    {
        nearHandle = false;
        updateHandle();
    }
}

void FadeSliderControl::mouseDown (const juce::MouseEvent& e)
{
    // With control, option and command held, the press neither sets a step nor starts a drag.
    if (isControlOptionCommand (e.mods))
        return;

    // Written before the drag machinery sees the press, so outside the
    // gesture of the drag that may follow. Nothing is written when the
    // track has no length, there is only one value or no adapter.
    if (auto* a = getValueAdapter())
    {
        // Example: 5 values give 4 steps. On a fade-in slider of width 123, a click at x 56 gives
        // round(50 / 100 * 4) = 2, written as 0.5.
        const int steps = a->getNumValues() - 1;
        if (const auto k = G::clickIndex (e.getEventRelativeTo (this).position.x, getWidth(), steps, ascending))
            setValueDirectly (static_cast<float> (*k) / static_cast<float> (steps));
    }
    ReactiveControl::mouseDown (e);
}

void FadeSliderControl::mouseUp (const juce::MouseEvent& e)
{
    ReactiveControl::mouseUp (e);
}

void FadeSliderControl::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const float fw = static_cast<float> (w);
    const float fh = static_cast<float> (h);

    g.setColour (getAttribute (BACK));
    g.fillRect (6, 8, w - 12, h - 16);

    if (! g.getClipBounds().isEmpty())
    {
        juce::Path ramp;
        // The fade-in ramp rises from bottom-left to the handle at the top and then stays full.
        // The fade-out ramp stays full up to the handle and then falls to bottom-right.
        if (ascending)
        {
            ramp.startNewSubPath (6.0f, fh - 8.0f);
            ramp.lineTo (handleX, 8.0f);
            ramp.lineTo (fw - 6.0f, 8.0f);
            ramp.lineTo (fw - 6.0f, fh - 8.0f);
        }
        else
        {
            ramp.startNewSubPath (6.0f, 8.0f);
            ramp.lineTo (handleX, 8.0f);
            ramp.lineTo (fw - 6.0f, fh - 8.0f);
            ramp.lineTo (6.0f, fh - 8.0f);
        }
        ramp.closeSubPath();
        g.setColour (getFadeColour (getControlState()));
        g.fillPath (ramp);
    }

    const float p = progress != nullptr ? progress->load (std::memory_order_relaxed) : 0.0f;
    // Example: a fade-in slider with its handle at 31 and progress 0.5 gives x 18. A fade-out
    // slider of width 123 with its handle at 92 gives 123 - 0.5 * 25 - 6 = 104.5, drawn at 104.
    if (const auto x = G::progressLineX (w, h, handleX, ascending, fadeState.getValue(), p))
    {
        g.setColour (getAttribute (FADE_LINE));
        g.fillRect (*x, 8, 1, h - 16);
    }
}

void FadeSliderControl::resized()
{
    updateHandle();
}

void FadeSliderControl::controlStateChanged()
{
    updateHandle();
    repaint();
}

void FadeSliderControl::updateAppearance()
{
    const auto& svgs = handleImages.getSvgs();
    // The palettes follow the constructor's image order: normal, hover, pressed.
    const PaletteAttribute* palettes[] = { &HANDLE, &HANDLE_OVER, &HANDLE_DOWN };
    for (std::size_t i = 0; i < 3 && i < svgs.size(); ++i)
        for (const auto& pair : getAttribute (*palettes[i]).pairs)
            svgs[i]->setPaletteColour (pair.slot, pair.colour);
    repaint();
    updateHandle();
}

void FadeSliderControl::stylesChanged()
{
    updateAppearance();
}

void FadeSliderControl::valueChanged (ValueAdapter&, StateUpdateContext)
{
    updateHandle();
    repaint();
}

const AttributeRegistry& FadeSliderControl::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}

void FadeSliderControl::adjustReleasePosition (juce::Point<float>& screenPosition)
{
    screenPosition.x = localPointToGlobal (juce::Point<float> (handleX, 0.0f)).x;
}
} // namespace lullspan
