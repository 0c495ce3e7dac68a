#pragma once

#include "ui/style/BaseStyles.h"
#include "ui/style/StylesBase.h"

namespace lullspan
{
// The product's style table ("StylesBase", editor domain; one per editor).
// Every role builds its list anew; the editor's StylesCache calls each role
// once and keeps the result. Colours of the roles that follow the table's
// colours are read from the colour operations while the role runs.
class ProductStyles : public BaseStyles, public StylesBase
{
public:
    ProductStyles() = default;
    ~ProductStyles() override = default;

    juce::Colour getAccentColour() const override;
    juce::Colour getSecondaryColour() const override;
    juce::Colour getAccentColourTranslucent() const override;
    juce::Colour getHighlightColour() const override;
    juce::Colour getDarkPanelColour() const override;

    AttributeList iconButtonStyle() const override;
    AttributeList buttonBackgroundStyle() const override;
    AttributeList backgroundImageStyle() const override;
    AttributeList logoStyle() const override;
    AttributeList greyIconStyle() const override;
    AttributeList menuStyle() const override;
    AttributeList bodyTextStyle() const override;
    AttributeListSet bodyTextKinds() const override;
    AttributeListSet bodyTextKindsBold() const override;
    AttributeList gradientStyle() const override;
    AttributeList tipViewStyle() const override;
    AttributeList plainBackgroundStyle() const override;
    AttributeList messageTextStyle() const override;
    AttributeListSet messageTextKind() const override;
    AttributeListSet messageTextKinds() const override;
    AttributeList hintTextStyle() const override;
    AttributeListSet hintTextKind() const override;
    AttributeListSet hintTextKinds() const override;
    AttributeList errorTextStyle() const override;
    AttributeListSet errorTextKind() const override;
    AttributeListSet errorTextKinds() const override;
    AttributeList dialogButtonLabelStyle() const override;
    AttributeList dialogButtonIconStyle() const override;
    AttributeList dialogButtonBackgroundStyle() const override;
    AttributeList dialogTitleStyle() const override;
    AttributeList dialogDimmingStyle() const override;
    AttributeList dialogPanelStyle() const override;
    AttributeList textEditorStyle() const override;
    AttributeList textEditorBackgroundStyle() const override;
    AttributeList placeholderLabelStyle() const override;
    AttributeList textEditorAltStyle() const override;
    AttributeList fieldLabelStyle() const override;
    AttributeList centredGreyLabelStyle() const override;
    AttributeList roundedBackgroundStyle() const override;
    AttributeList listItemLabelStyle() const override;
    AttributeList smallIconStyle() const override;
    AttributeList roundedBoxStyle() const override;
    AttributeList columnLabelStyle() const override;
    AttributeList statefulIconStyle() const override;
    AttributeList tabLabelStyle() const override;
    AttributeList toggleBackgroundStyle() const override;
    AttributeList hoverLabelStyle() const override;
    AttributeList solidButtonBackgroundStyle() const override;
    // The last two label roles: plain (not bold) light text, the second
    // with an on colour.
    AttributeList boldLabelStyle() const override;
    AttributeList boldToggleLabelStyle() const override;

    // The style generation: always 0, so cached roles never go stale.
    int getVersion() const override { return 0; }

    // The main view's roles (reached through StyleWrappers on these members).
    AttributeList greyIconButtonStyle() const;
    AttributeList overlayButtonBackgroundStyle() const;
    AttributeList captionBaseStyle() const;
    AttributeList valueBaseStyle() const;
    AttributeList captionLeftStyle() const;
    AttributeList captionRightStyle() const;
    AttributeList knobCaptionStyle() const;
    AttributeList valueLeftStyle() const;
    AttributeList valueRightStyle() const;
    AttributeList knobValueStyle() const;
    AttributeList fadeSliderStyle() const;
    AttributeList rangeSliderStyle() const;
    AttributeList bypassHintStyle() const;
    AttributeList powerCirclesStyle() const;
    AttributeList knobShadowStyle() const;
    AttributeList oscilloscopeStyle() const;
    AttributeList oscilloscopeLayerStyle() const;
    AttributeList powerButtonStyle() const;
    AttributeList knobRingStyle() const;
    AttributeList selectorTitleStyle() const;
    AttributeList selectorItemLabelStyle() const;
    AttributeList selectorItemBackStyle() const;

private:
    const juce::Colour accentColour { 0xff7fcb4b };
    const juce::Colour secondaryColour { 0xff999999 };
};
} // namespace lullspan
