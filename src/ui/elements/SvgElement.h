#pragma once

#include "ui/attributes/kinds/SvgElementAttributes.h"
#include "ui/controls/ControlElement.h"
#include "ui/svg/SvgsHandler.h"

#include <array>

namespace lullspan
{
// Shows one recoloured image per control state, of which only the current
// state's is visible; all are placed inside the borders by the
// justification. It draws nothing itself: the images are its children.
class SvgElement : public ControlElement, public SvgElementAttributes
{
public:
    // The references in control-state order (NORMAL ... DISABLED).
    SvgElement (const ServiceProvider& provider, const std::array<SvgReference, controlStateCount>& references,
                const StyleWrapper& style);
    ~SvgElement() override;

    void resized() override;
    // The borders around the largest image width and height.
    std::optional<juce::Point<int>> getPreferredSize() override;
    void controlStateChanged() override;
    void updateAppearance() override;
    const AttributeRegistry& getAttributeRegistry() const override;
    void stylesChanged() override;

    static const ControlStateValuesProvider<const PaletteAttribute&>& statePalettes();

    // The palette a state's image takes: its own, else along the state
    // fallback chain, else the empty palette.
    const SvgPalette& getStatePalette (ControlState state) const;

    const SvgsHandler& getImages() const noexcept { return images; }
    juce::Point<int> getMaxContentSize() const noexcept { return maxContentSize; }

private:
    void addSvg (const SvgReference& reference);
    void showStateImage();
    void updateSvgPositions();

    SvgsHandler images;
    juce::Point<int> maxContentSize;
};
} // namespace lullspan
