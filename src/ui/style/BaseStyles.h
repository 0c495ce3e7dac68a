#pragma once

#include "ui/attributes/AttributeListSet.h"

#include <juce_graphics/juce_graphics.h>

namespace lullspan
{
// Empty base of the style tables.
class StylesHelper
{
};

// The abstract style table: one role per kind of styled element. Elements do
// not call roles; they name one through a StyleWrapper and resolve it through
// the "StylesCache" service, which calls each role once per style
// generation. The product's table derives from this and from StylesBase;
// derived tables may add further (non-virtual) roles.
class BaseStyles : public StylesHelper
{
public:
    virtual ~BaseStyles() = default;

    virtual juce::Colour getAccentColour() const = 0;
    virtual juce::Colour getSecondaryColour() const = 0;
    virtual juce::Colour getAccentColourTranslucent() const = 0;
    virtual juce::Colour getHighlightColour() const = 0;
    virtual juce::Colour getDarkPanelColour() const = 0;
    virtual AttributeList iconButtonStyle() const = 0; // SvgElement of an icon button
    virtual AttributeList buttonBackgroundStyle() const = 0; // BackgroundElement of a translucent button
    virtual AttributeList backgroundImageStyle() const = 0; // SvgElement of the editor background image
    virtual AttributeList logoStyle() const = 0; // SvgElement of the logo
    virtual AttributeList greyIconStyle() const = 0; // SvgElement of a grey icon
    virtual AttributeList menuStyle() const = 0; // MenuBuilder of the help menu
    virtual AttributeList bodyTextStyle() const = 0; // TextElement of body text
    virtual AttributeListSet bodyTextKinds() const = 0; // text kinds of body text
    virtual AttributeListSet bodyTextKindsBold() const = 0; // bold text kinds
    virtual AttributeList gradientStyle() const = 0; // GradientElement
    virtual AttributeList tipViewStyle() const = 0; // TipView
    virtual AttributeList plainBackgroundStyle() const = 0; // plain BackgroundElement
    virtual AttributeList messageTextStyle() const = 0; // TextElement of dialog messages
    virtual AttributeListSet messageTextKind() const = 0; // one text kind of dialog messages
    virtual AttributeListSet messageTextKinds() const = 0; // text kinds of dialog messages
    virtual AttributeList hintTextStyle() const = 0; // TextElement of dialog hints
    virtual AttributeListSet hintTextKind() const = 0; // one text kind of dialog hints
    virtual AttributeListSet hintTextKinds() const = 0; // text kinds of dialog hints
    virtual AttributeList errorTextStyle() const = 0; // TextElement of error text
    virtual AttributeListSet errorTextKind() const = 0; // one text kind of error text
    virtual AttributeListSet errorTextKinds() const = 0; // text kinds of error text
    virtual AttributeList dialogButtonLabelStyle() const = 0; // LabelElement of a dialog button
    virtual AttributeList dialogButtonIconStyle() const = 0; // SvgElement of a dialog button
    virtual AttributeList dialogButtonBackgroundStyle() const = 0; // BackgroundElement of a dialog button
    virtual AttributeList dialogTitleStyle() const = 0; // LabelElement of a dialog title
    virtual AttributeList dialogDimmingStyle() const = 0; // Box that dims the editor behind a dialog
    virtual AttributeList dialogPanelStyle() const = 0; // Box of the dialog panel
    virtual AttributeList textEditorStyle() const = 0; // EditorControl
    virtual AttributeList textEditorBackgroundStyle() const = 0; // BackgroundElement behind a text editor
    virtual AttributeList placeholderLabelStyle() const = 0; // LabelElement of a placeholder
    virtual AttributeList textEditorAltStyle() const = 0; // second EditorControl variant
    virtual AttributeList fieldLabelStyle() const = 0; // LabelElement of a field
    virtual AttributeList centredGreyLabelStyle() const = 0; // centred grey LabelElement
    virtual AttributeList roundedBackgroundStyle() const = 0; // rounded BackgroundElement
    virtual AttributeList listItemLabelStyle() const = 0; // LabelElement of a list item
    virtual AttributeList smallIconStyle() const = 0; // small SvgElement
    virtual AttributeList roundedBoxStyle() const = 0; // rounded Box
    virtual AttributeList columnLabelStyle() const = 0; // LabelElement of a column heading
    virtual AttributeList statefulIconStyle() const = 0; // SvgElement with on and off states
    virtual AttributeList tabLabelStyle() const = 0; // LabelElement of a tab
    virtual AttributeList toggleBackgroundStyle() const = 0; // BackgroundElement of a toggle
    virtual AttributeList hoverLabelStyle() const = 0; // LabelElement that lights up on hover
    virtual AttributeList solidButtonBackgroundStyle() const = 0; // solid BackgroundElement of a button
    virtual AttributeList boldLabelStyle() const = 0; // bold LabelElement
    virtual AttributeList boldToggleLabelStyle() const = 0; // bold LabelElement with an on colour
};
} // namespace lullspan
