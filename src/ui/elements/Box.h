#pragma once

#include "ui/attributes/kinds/BoxAttributes.h"
#include "ui/components/ConfigurableElement.h"
#include "ui/elements/RoundedOutline.h"

namespace lullspan
{
// Fills its area, rounded or not, in one colour; a fully transparent colour
// draws nothing. Used for panels and the dimming layer behind dialogs.
class Box : public ConfigurableElement, public BoxAttributes
{
public:
    Box (const ServiceProvider& provider, const StyleWrapper& style);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void stylesChanged() override;
    const AttributeRegistry& getAttributeRegistry() const override;

    // Drops the cached outline and repaints.
    virtual void invalidateOutline();

    const RoundedOutline& getOutline() const noexcept { return outline; }

private:
    RoundedOutline outline;
};
} // namespace lullspan
