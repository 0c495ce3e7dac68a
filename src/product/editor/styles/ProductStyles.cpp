/*
 * Implements ProductStyles' colour operations and its shared roles: icons and buttons, the main
 * screen and menus, the body, message, hint and error text families, dialogs and form controls.
 * The accent and secondary colours are the only stored state. The translucent, highlight, link,
 * title, tab and text-selection colours are read from those two through the getters while a role
 * runs, so all of these roles follow the two members. Helpers in the unnamed namespace build the
 * repeated shapes: a full text style, one kind entry and a link's pair of kinds.
 */
#include "product/editor/styles/ProductStyles.h"

#include "product/editor/styles/StyleValues.h"
#include "ui/attributes/kinds/BackgroundElementAttributes.h"
#include "ui/attributes/kinds/BoxAttributes.h"
#include "ui/attributes/kinds/EditorControlAttributes.h"
#include "ui/attributes/kinds/GradientElementAttributes.h"
#include "ui/attributes/kinds/LabelElementAttributes.h"
#include "ui/attributes/kinds/MenuBuilderAttributes.h"
#include "ui/attributes/kinds/SvgElementAttributes.h"
#include "ui/attributes/kinds/TextElementAttributes.h"
#include "ui/attributes/kinds/TextElementKindAttributes.h"
#include "ui/attributes/kinds/TipViewAttributes.h"

namespace lullspan
{
using namespace styleValues;

namespace
{
    using Back = BackgroundElementAttributes;
    using Label = LabelElementAttributes;
    using SvgAttr = SvgElementAttributes;
    using Text = TextElementAttributes;
    using Kind = TextElementKindAttributes;
    using Editor = EditorControlAttributes;

    // Every text family shares justification flag 9 and zero borders; only the font index and
    // colour vary.
    AttributeList textStyle (std::uint32_t fontIndex, juce::Colour colour)
    {
        return { { Text::FONT, font (fontIndex) },
                 { Text::COLOUR, colour },
                 { Text::JUSTIFICATION, justification (9) },
                 { Text::BORDERS, borders (0, 0, 0, 0) } };
    }

    // The font is optional, so a kind could leave the font to its text style; every caller here
    // passes one.
    AttributeList kindStyle (std::optional<juce::Font> kindFont, juce::Colour colour)
    {
        return { { Kind::KIND_FONT, std::move (kindFont) }, { Kind::KIND_COLOUR, colour } };
    }

    // A link's two looks: at rest and hovered.
    AttributeListSet linkKinds (std::optional<juce::Font> kindFont, juce::Colour normal, juce::Colour hovered)
    {
        // Order matters: the first list is the resting look and the second the hovered one.
        return { kindStyle (kindFont, normal), kindStyle (kindFont, hovered) };
    }
} // namespace

juce::Colour ProductStyles::getAccentColour() const { return accentColour; }
juce::Colour ProductStyles::getSecondaryColour() const { return secondaryColour; }
// withAlpha replaces the alpha byte: 0xcc is 204 of 255, so the accent is drawn at about 80%
// opacity.
juce::Colour ProductStyles::getAccentColourTranslucent() const { return getAccentColour().withAlpha ((juce::uint8) 0xcc); }
// The highlight is the accent itself, so a link goes from about 80% to full opacity of the same
// hue when hovered.
juce::Colour ProductStyles::getHighlightColour() const { return getAccentColour(); }
juce::Colour ProductStyles::getDarkPanelColour() const { return argb (0xff333335); }

// Icons, buttons, main screen and menus.

AttributeList ProductStyles::iconButtonStyle() const { return greyIconButtonStyle(); }
// Like iconButtonStyle above, this delegates to a main-view role, so the shared and main-view
// button looks always match.
AttributeList ProductStyles::buttonBackgroundStyle() const { return overlayButtonBackgroundStyle(); }

AttributeList ProductStyles::greyIconButtonStyle() const
{
    // ON is a literal equal to accentColour's value rather than a call to getAccentColour, so
    // editing accentColour leaves it unchanged.
    return { { SvgAttr::NORMAL, single (0xff707070) },
             { SvgAttr::OVER, single (0xb2ffffff) },
             { SvgAttr::DOWN, single (0xffffffff) },
             { SvgAttr::ON, single (0xff7fcb4b) } };
}

AttributeList ProductStyles::overlayButtonBackgroundStyle() const
{
    // The ON states and DISABLED alias the off states, so a toggled button's background looks the
    // same as an untoggled one.
    return { { Back::NORMAL, argb (0x00000000) },
             { Back::OVER, argb (0x0affffff) },
             { Back::DOWN, argb (0x12ffffff) },
             AttributeEntry::sameAsAttribute (Back::ON, Back::NORMAL),
             AttributeEntry::sameAsAttribute (Back::ON_OVER, Back::OVER),
             AttributeEntry::sameAsAttribute (Back::ON_DOWN, Back::DOWN),
             AttributeEntry::sameAsAttribute (Back::DISABLED, Back::NORMAL) };
}

// Only a justification is set: no colours are given for the background image.
AttributeList ProductStyles::backgroundImageStyle() const { return { { SvgAttr::JUSTIFICATION, justification (9) } }; }

AttributeList ProductStyles::logoStyle() const
{
    return { { SvgAttr::NORMAL, single (0xff7eca4a) }, { SvgAttr::OVER, single (0xff8fe655) } };
}

AttributeList ProductStyles::greyIconStyle() const
{
    return { { SvgAttr::NORMAL, single (0xffa3a3a3) }, { SvgAttr::OVER, single (0xffffffff) } };
}

AttributeList ProductStyles::menuStyle() const
{
    return { { MenuBuilderAttributes::JUSTIFICATION, justification (9) },
             { MenuBuilderAttributes::BORDERS, borders (2, 3, 0, 0) } };
}

AttributeList ProductStyles::gradientStyle() const
{
    // Both ends use the dark panel colour, the second with alpha 0. The gradient therefore fades
    // from the panel colour to fully transparent rather than to another hue.
    const auto dark = getDarkPanelColour();
    return { { GradientElementAttributes::A, dark }, { GradientElementAttributes::B, dark.withAlpha ((juce::uint8) 0) } };
}

AttributeList ProductStyles::tipViewStyle() const
{
    // Scroll speed, start delay and blend width are constants here, independent of the colours and
    // fonts.
    return { { TipViewAttributes::MILLISECONDS_PER_PIXEL, 18 },
             { TipViewAttributes::SCROLL_DELAY, 1500 },
             { TipViewAttributes::BLEND_WIDTH, 15 },
             { TipViewAttributes::JUSTIFICATION, justification (33) } };
}

AttributeList ProductStyles::plainBackgroundStyle() const { return { { Back::NORMAL, argb (0x00000000) } }; }

// Text families: body, message, hint and error.

AttributeList ProductStyles::bodyTextStyle() const { return textStyle (2, getSecondaryColour()); }
// This set has a single kind, bold in the same secondary colour as the body text, so marked words
// differ only in weight.
AttributeListSet ProductStyles::bodyTextKinds() const { return { kindStyle (boldFont (2), getSecondaryColour()) }; }

AttributeListSet ProductStyles::bodyTextKindsBold() const
{
    // Body text links are bold; the message, hint and error link sets use the regular font.
    return linkKinds (boldFont (2), getAccentColourTranslucent(), getHighlightColour());
}

AttributeList ProductStyles::messageTextStyle() const { return textStyle (4, argb (0xb2ffffff)); }
AttributeListSet ProductStyles::messageTextKind() const { return { kindStyle (boldFont (4), argb (0xccffffff)) }; }

AttributeListSet ProductStyles::messageTextKinds() const
{
    // Message links use font index 4 at regular weight, unlike messageTextKind's bold.
    return linkKinds (font (4), getAccentColourTranslucent(), getHighlightColour());
}

AttributeList ProductStyles::hintTextStyle() const { return textStyle (2, argb (0xff878889)); }
// This has the same colour as hintTextStyle, so the kind adds only bold.
AttributeListSet ProductStyles::hintTextKind() const { return { kindStyle (boldFont (2), argb (0xff878889)) }; }

AttributeListSet ProductStyles::hintTextKinds() const
{
    // Hint and error links are built identically, so they look alike whatever the surrounding text
    // colour.
    return linkKinds (font (2), getAccentColourTranslucent(), getHighlightColour());
}

AttributeList ProductStyles::errorTextStyle() const { return textStyle (2, argb (0xffc1343f)); }
// This has the same colour as errorTextStyle, so the kind adds only bold.
AttributeListSet ProductStyles::errorTextKind() const { return { kindStyle (boldFont (2), argb (0xffc1343f)) }; }

AttributeListSet ProductStyles::errorTextKinds() const
{
    return linkKinds (font (2), getAccentColourTranslucent(), getHighlightColour());
}

// Dialogs.

AttributeList ProductStyles::dialogButtonLabelStyle() const
{
    // Every active state, off or on, shares one colour; only NORMAL and DISABLED stand apart, so
    // the label does not show toggling.
    return { { Label::FONT, font (2) },
             { Label::JUSTIFICATION, justification (36) },
             { Label::NORMAL, argb (0xb2ffffff) },
             { Label::OVER, argb (0xffffffff) },
             { Label::DOWN, argb (0xffffffff) },
             { Label::ON, argb (0xffffffff) },
             { Label::ON_OVER, argb (0xffffffff) },
             { Label::ON_DOWN, argb (0xffffffff) },
             { Label::DISABLED, argb (0x47ffffff) } };
}

AttributeList ProductStyles::dialogButtonIconStyle() const
{
    // This uses the same state scheme and values as dialogButtonLabelStyle, so a dialog button's
    // icon and label change together.
    return { { SvgAttr::JUSTIFICATION, justification (36) },
             { SvgAttr::NORMAL, single (0xb2ffffff) },
             { SvgAttr::OVER, single (0xffffffff) },
             { SvgAttr::DOWN, single (0xffffffff) },
             { SvgAttr::ON, single (0xffffffff) },
             { SvgAttr::ON_OVER, single (0xffffffff) },
             { SvgAttr::ON_DOWN, single (0xffffffff) },
             { SvgAttr::DISABLED, single (0x47ffffff) } };
}

AttributeList ProductStyles::dialogButtonBackgroundStyle() const
{
    // Each state has its own value, unlike the label and icon, so the background alone shows
    // hover, press and on.
    return { { Back::NORMAL, argb (0x0affffff) }, { Back::OVER, argb (0x12ffffff) },
             { Back::DOWN, argb (0x1affffff) },   { Back::ON, argb (0x21ffffff) },
             { Back::ON_OVER, argb (0x29ffffff) }, { Back::ON_DOWN, argb (0x30ffffff) },
             { Back::DISABLED, argb (0x05ffffff) } };
}

AttributeList ProductStyles::dialogTitleStyle() const
{
    // The title follows the accent colour, in the bold font at index 4.
    return { { Label::FONT, boldFont (4) }, { Label::JUSTIFICATION, justification (9) }, { Label::NORMAL, getAccentColour() } };
}

AttributeList ProductStyles::dialogDimmingStyle() const { return { { BoxAttributes::BACK, argb (0xd9000000) } }; }
AttributeList ProductStyles::dialogPanelStyle() const { return { { BoxAttributes::BACK, argb (0xff19191c) } }; }

// Form controls.

AttributeList ProductStyles::textEditorStyle() const
{
    // The selection background is the accent at alpha 0x80, which is 128 of 255, about half
    // opacity. TEXT, CARET and SELECTED_TEXT share one value.
    return { { Editor::FONT, font (2) },
             { Editor::TEXT, argb (0xff000000) },
             { Editor::CARET, argb (0xff000000) },
             { Editor::SELECTED_TEXT, argb (0xff000000) },
             { Editor::SELECTED_TEXT_BACK, getAccentColour().withAlpha ((juce::uint8) 0x80) },
             { Editor::CARET_VISIBLE, true },
             { Editor::SELECT_ALL_WHEN_FOCUSED, true } };
}

AttributeList ProductStyles::textEditorBackgroundStyle() const
{
    return { { Back::CORNERS, roundedCorners() }, { Back::NORMAL, argb (0xffffffff) } };
}

AttributeList ProductStyles::placeholderLabelStyle() const
{
    // This has the same font, borders and justification as fieldLabelStyle; only NORMAL differs.
    return { { Label::FONT, font (2) },
             { Label::NORMAL, argb (0x66000000) },
             { Label::JUSTIFICATION, justification (9) },
             { Label::BORDERS, borders (4, 4, 0, 0) } };
}

AttributeList ProductStyles::textEditorAltStyle() const
{
    // This mirrors textEditorStyle entry for entry, with TEXT, SELECTED_TEXT and CARET set to
    // another shared literal.
    return { { Editor::FONT, font (2) },
             { Editor::TEXT, argb (0xffffffff) },
             { Editor::SELECTED_TEXT, argb (0xffffffff) },
             { Editor::SELECTED_TEXT_BACK, getAccentColour().withAlpha ((juce::uint8) 0x80) },
             { Editor::CARET, argb (0xffffffff) },
             { Editor::CARET_VISIBLE, true },
             { Editor::SELECT_ALL_WHEN_FOCUSED, true } };
}

AttributeList ProductStyles::fieldLabelStyle() const
{
    return { { Label::FONT, font (2) },
             { Label::NORMAL, argb (0xff89898d) },
             { Label::JUSTIFICATION, justification (9) },
             { Label::BORDERS, borders (4, 4, 0, 0) } };
}

AttributeList ProductStyles::centredGreyLabelStyle() const
{
    // This gives font, colour and flag 36 with no borders, unlike the field and placeholder
    // labels.
    return { { Label::FONT, font (2) }, { Label::NORMAL, argb (0xff888888) }, { Label::JUSTIFICATION, justification (36) } };
}

AttributeList ProductStyles::roundedBackgroundStyle() const
{
    // It gives rounded corners and a NORMAL value equal to plainBackgroundStyle's.
    return { { Back::CORNERS, roundedCorners() }, { Back::NORMAL, argb (0x00000000) } };
}

AttributeList ProductStyles::listItemLabelStyle() const
{
    // OVER and DOWN share one value, and there are no ON entries.
    return { { Label::FONT, font (2) },
             { Label::BORDERS, borders (1, 5, 1, 5) },
             { Label::JUSTIFICATION, justification (33) },
             { Label::NORMAL, argb (0xb2ffffff) },
             { Label::OVER, argb (0xffffffff) },
             { Label::DOWN, argb (0xffffffff) } };
}

AttributeList ProductStyles::smallIconStyle() const
{
    return { { SvgAttr::NORMAL, single (0xb2ffffff) },
             { SvgAttr::OVER, single (0xffffffff) },
             { SvgAttr::DOWN, single (0xffffffff) } };
}

AttributeList ProductStyles::roundedBoxStyle() const
{
    return { { BoxAttributes::BACK, argb (0xff29292c) }, { BoxAttributes::CORNERS, roundedCorners() } };
}

AttributeList ProductStyles::columnLabelStyle() const
{
    return { { Label::FONT, font (1) },
             { Label::BORDERS, borders (1, 7, 26, 7) },
             { Label::JUSTIFICATION, justification (17) },
             { Label::NORMAL, argb (0xff969696) } };
}

AttributeList ProductStyles::statefulIconStyle() const
{
    // Every state but NORMAL shares one value, so the icon only changes between rest and any
    // hover, press or on state.
    return { { SvgAttr::NORMAL, single (0x00ffffff) },
             { SvgAttr::OVER, single (0xffffffff) },
             { SvgAttr::DOWN, single (0xffffffff) },
             { SvgAttr::ON, single (0xffffffff) },
             { SvgAttr::ON_OVER, single (0xffffffff) },
             { SvgAttr::ON_DOWN, single (0xffffffff) },
             { SvgAttr::BORDERS, borders (0, 0, 2, 0) },
             { SvgAttr::JUSTIFICATION, justification (18) } };
}

AttributeList ProductStyles::tabLabelStyle() const
{
    // The tab that is on takes the accent colour; DISABLED has its own value.
    return { { Label::FONT, font (4) },
             { Label::BORDERS, borders (20, 7, 5, 2) },
             { Label::JUSTIFICATION, justification (33) },
             { Label::NORMAL, argb (0xffffffff) },
             { Label::ON, getAccentColour() },
             { Label::DISABLED, argb (0xff969696) } };
}

AttributeList ProductStyles::toggleBackgroundStyle() const
{
    // ON, ON_OVER and ON_DOWN repeat NORMAL, OVER and DOWN as literals, so the toggle's state does
    // not show in its background. DISABLED alone differs.
    return { { Back::NORMAL, argb (0x00000000) },  { Back::OVER, argb (0x12ffffff) },
             { Back::DOWN, argb (0x21ffffff) },    { Back::ON, argb (0x00000000) },
             { Back::ON_OVER, argb (0x12ffffff) }, { Back::ON_DOWN, argb (0x21ffffff) },
             { Back::DISABLED, argb (0xff29292c) }, { Back::CORNERS, roundedCorners() } };
}

AttributeList ProductStyles::hoverLabelStyle() const
{
    // This is underlined, with the translucent accent at rest and the highlight when hovered: the
    // same pair the link kinds use.
    return { { Label::FONT, underlinedFont (2) },
             { Label::NORMAL, getAccentColourTranslucent() },
             { Label::OVER, getHighlightColour() } };
}

AttributeList ProductStyles::solidButtonBackgroundStyle() const
{
    // OVER and DOWN share one value, and the ON states alias the off ones through sameAsAttribute.
    return { { Back::NORMAL, argb (0xff3c3c3c) },
             { Back::OVER, argb (0xff2a2a2a) },
             { Back::DOWN, argb (0xff2a2a2a) },
             AttributeEntry::sameAsAttribute (Back::ON, Back::NORMAL),
             AttributeEntry::sameAsAttribute (Back::ON_OVER, Back::OVER),
             AttributeEntry::sameAsAttribute (Back::ON_DOWN, Back::DOWN),
             { Back::DISABLED, argb (0xff666666) } };
}

AttributeList ProductStyles::boldLabelStyle() const
{
    return { { Label::FONT, makeOptionalFontBySizeIndex (2, juce::Font::plain) }, { Label::NORMAL, argb (0xffd3d3d3) } };
}

AttributeList ProductStyles::boldToggleLabelStyle() const
{
    // This adds only an ON colour to boldLabelStyle's entries.
    return { { Label::FONT, makeOptionalFontBySizeIndex (2, juce::Font::plain) },
             { Label::NORMAL, argb (0xffd3d3d3) },
             { Label::ON, argb (0xff00ffff) } };
}
} // namespace lullspan
