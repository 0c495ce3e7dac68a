#pragma once

#include "ui/attributes/kinds/RangeSliderElementLullspanAttributes.h"
#include "ui/sliders/RangeSliderElementBase.h"
#include "ui/svg/SvgsHandler.h"

namespace lullspan
{
class RangeSliderControl;

// The product's range slider look: a background strip, a bar from the low
// handle's centre to the high handle's, and two handle images that light up
// while the mouse is over or pressing their zone. It only draws; clicks go
// through to the control. Until it belongs to a range slider it draws
// nothing.
class RangeSliderElementLullspan : public RangeSliderElementBase, public RangeSliderElementLullspanAttributes
{
public:
    RangeSliderElementLullspan (const ServiceProvider& provider, const StyleWrapper& style);
    ~RangeSliderElementLullspan() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void setParentControl (ControlElement* parent) override;
    void controlStateChanged() override;
    void updateAppearance() override;
    void valueChanged (ValueAdapter& adapter, StateUpdateContext context) override;
    const AttributeRegistry& getAttributeRegistry() const override;
    void stylesChanged() override;

    // The bar's colour with the mouse away and with it over or pressing.
    void setBarColours (juce::Colour normal, juce::Colour hover);
    std::pair<juce::Colour, juce::Colour> getBarColours() const { return { barColour, barColourHover }; }

    // The handle centres for the control's current values (0, 0 without one).
    std::pair<int, int> getHandlePositions() const;

    const SvgsHandler& getLowHandle() const noexcept { return lowHandle; }
    const SvgsHandler& getHighHandle() const noexcept { return highHandle; }
    RangeSliderControl* getSlider() const noexcept { return slider; }

private:
    void positionHandles();
    void placeHandle (SvgsHandler& handle, int zone, int x);

    RangeSliderControl* slider = nullptr;
    juce::Colour barColour;
    juce::Colour barColourHover;
    SvgsHandler lowHandle;
    SvgsHandler highHandle;
};
} // namespace lullspan
