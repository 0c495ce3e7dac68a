#pragma once

#include "ui/attributes/kinds/BackgroundElementAttributes.h"
#include "ui/controls/ControlElement.h"
#include "ui/elements/RoundedOutline.h"

namespace lullspan
{
// Fills its area, rounded or not, in the colour of its control state.
class BackgroundElement : public ControlElement, public BackgroundElementAttributes
{
public:
    BackgroundElement (const ServiceProvider& provider, const StyleWrapper& style);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void updateAppearance() override;
    void stylesChanged() override;
    const AttributeRegistry& getAttributeRegistry() const override;

    // The seven state colours of this kind.
    static const ControlStateValuesProvider<const ColourAttribute&>& stateColours();

    const RoundedOutline& getOutline() const noexcept { return outline; }

private:
    RoundedOutline outline;
};
} // namespace lullspan
