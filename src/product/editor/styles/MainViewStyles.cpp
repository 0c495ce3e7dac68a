/*
 * Defines the ProductStyles roles used by the main view's controls; each call builds a fresh
 * attribute list from the styleValues helpers. Caption and value labels come from two base lists
 * that differ only in their normal colour. Six positioned variants add a justification to one of
 * those bases through withJustification. The fade and range sliders share one handle palette, and
 * the power button's six states are each a three-slot palette from powerPalette.
 */
#include "product/editor/styles/ProductStyles.h"

#include "product/editor/styles/StyleValues.h"
#include "ui/attributes/kinds/FadeSliderControlAttributes.h"
#include "ui/attributes/kinds/FlatRingElementAttributes.h"
#include "ui/attributes/kinds/LabelElementAttributes.h"
#include "ui/attributes/kinds/LayerAttributes.h"
#include "ui/attributes/kinds/OscilloscopeViewAttributes.h"
#include "ui/attributes/kinds/RangeSliderElementLullspanAttributes.h"
#include "ui/attributes/kinds/SvgElementAttributes.h"

// The main view's roles: captions, values, sliders, knobs, selectors, the
// power button and the oscilloscope.
namespace lullspan
{
using namespace styleValues;

namespace
{
    using Label = LabelElementAttributes;
    using SvgAttr = SvgElementAttributes;

    // The base lists shown here carry only NORMAL and FONT, so the merge adds a JUSTIFICATION
    // entry to them.
    AttributeList withJustification (const AttributeList& base, int flags)
    {
        return AttributeList::merged (base, { { Label::JUSTIFICATION, justification (flags) } });
    }

    // The slider handles: shadow, body and light edge.
    SvgPalette handlePalette()
    {
        return palette ({ { 0, argb (0x66000000) }, { 1, argb (0xff1d1d1d) }, { 7, argb (0xffffffff) } });
    }

    // Slots 1 to 3 match the symbol, glass and rim slots declared for power_button.8a.svg.
    SvgPalette powerPalette (juce::uint32 symbol, juce::uint32 glass, juce::uint32 rim)
    {
        return palette ({ { 1, argb (symbol) }, { 2, argb (glass) }, { 3, argb (rim) } });
    }
} // namespace

AttributeList ProductStyles::captionBaseStyle() const
{
    // This uses the same font index as valueBaseStyle and differs only in NORMAL, so both label
    // families stay the same size.
    return { { Label::NORMAL, argb (0x52ffffff) }, { Label::FONT, font (8) } };
}

AttributeList ProductStyles::valueBaseStyle() const
{
    return { { Label::NORMAL, argb (0xffffffff) }, { Label::FONT, font (8) } };
}

// The left and right variants of both families pass flags 17 and 18. The knob pair differs, with
// 20 for the caption and 36 for the value, so the two knob labels are not placed alike.
AttributeList ProductStyles::captionLeftStyle() const { return withJustification (captionBaseStyle(), 17); }
AttributeList ProductStyles::captionRightStyle() const { return withJustification (captionBaseStyle(), 18); }
AttributeList ProductStyles::knobCaptionStyle() const { return withJustification (captionBaseStyle(), 20); }
AttributeList ProductStyles::valueLeftStyle() const { return withJustification (valueBaseStyle(), 17); }
AttributeList ProductStyles::valueRightStyle() const { return withJustification (valueBaseStyle(), 18); }
AttributeList ProductStyles::knobValueStyle() const { return withJustification (valueBaseStyle(), 36); }

AttributeList ProductStyles::fadeSliderStyle() const
{
    using FadeSlider = FadeSliderControlAttributes;
    // All three handle states get the same palette, so the handle does not change on hover or
    // press.
    return { { FadeSlider::BACK, argb (0x1affffff) },
             { FadeSlider::FADE_LINE, argb (0x80ffffff) },
             { FadeSlider::HANDLE, handlePalette() },
             { FadeSlider::HANDLE_OVER, handlePalette() },
             { FadeSlider::HANDLE_DOWN, handlePalette() } };
}

AttributeList ProductStyles::rangeSliderStyle() const
{
    using Range = RangeSliderElementLullspanAttributes;
    return { { Range::BACKGROUND, argb (0x1affffff) }, { Range::PALETTE, handlePalette() } };
}

AttributeList ProductStyles::bypassHintStyle() const
{
    // This is written out rather than merged: it has the same colour and flag as captionLeftStyle,
    // but font index 2 instead of 8.
    return { { Label::NORMAL, argb (0x52ffffff) }, { Label::FONT, font (2) }, { Label::JUSTIFICATION, justification (17) } };
}

AttributeList ProductStyles::powerCirclesStyle() const
{
    // The rings change only between off and on; no hover or press entries are given.
    return { { SvgAttr::NORMAL, single (0x1affffff) }, { SvgAttr::ON, single (0xff7ec94a) } };
}

AttributeList ProductStyles::knobShadowStyle() const { return { { SvgAttr::NORMAL, single (0x66000000) } }; }

AttributeList ProductStyles::oscilloscopeStyle() const
{
    return { { OscilloscopeViewAttributes::VIEW_MODE, 1 }, { OscilloscopeViewAttributes::LOOPED, false } };
}

AttributeList ProductStyles::oscilloscopeLayerStyle() const
{
    // The second LayerColour value is left empty.
    return { { LayerAttributes::COLOUR, LayerColour { argb (0x1fffffff), std::nullopt } } };
}

AttributeList ProductStyles::powerButtonStyle() const
{
    // No DISABLED entry: a disabled button shows NORMAL.
    return { { SvgAttr::NORMAL, powerPalette (0xff454545, 0x00ffffff, 0x99ffffff) },
             { SvgAttr::OVER, powerPalette (0xff585858, 0x1affffff, 0xe9ffffff) },
             { SvgAttr::DOWN, powerPalette (0xff585858, 0x2bffffff, 0xe9ffffff) },
             { SvgAttr::ON, powerPalette (0xffeeeeee, 0x00ffffff, 0x99ffffff) },
             { SvgAttr::ON_OVER, powerPalette (0xffeeeeee, 0x1affffff, 0xe9ffffff) },
             { SvgAttr::ON_DOWN, powerPalette (0xffeeeeee, 0x2bffffff, 0xe9ffffff) } };
}

AttributeList ProductStyles::knobRingStyle() const
{
    // Only the ring's back gets colours here, at rest and hovered.
    return { { FlatRingElementAttributes::BACK, argb (0xff484848) },
             { FlatRingElementAttributes::BACK_OVER, argb (0xff5c5c5c) } };
}

AttributeList ProductStyles::selectorTitleStyle() const
{
    // This has the caption colour and flag 17 as in captionLeftStyle, with font index 1.
    return { { Label::NORMAL, argb (0x52ffffff) }, { Label::FONT, font (1) }, { Label::JUSTIFICATION, justification (17) } };
}

AttributeList ProductStyles::selectorItemLabelStyle() const
{
    // DOWN is aliased to OVER, so a pressed item keeps the hover colour; no DISABLED entry is
    // given.
    return { { Label::FONT, font (2) },
             { Label::BORDERS, borders (0, 0, 2, 0) },
             { Label::JUSTIFICATION, justification (36) },
             { Label::NORMAL, argb (0xff999999) },
             { Label::OVER, argb (0xffd6d6d6) },
             AttributeEntry::sameAsAttribute (Label::DOWN, Label::OVER),
             { Label::ON, argb (0xffffffff) } };
}

AttributeList ProductStyles::selectorItemBackStyle() const
{
    // Slot 0 is the item body and slot 1 its bottom bar, per the image's declaration. DISABLED
    // reuses NORMAL.
    return { { SvgAttr::NORMAL, palette ({ { 0, argb (0x00ffffff) }, { 1, argb (0x1bffffff) } }) },
             { SvgAttr::OVER, palette ({ { 0, argb (0x0dffffff) }, { 1, argb (0x1bffffff) } }) },
             { SvgAttr::DOWN, palette ({ { 0, argb (0x21ffffff) }, { 1, argb (0x21ffffff) } }) },
             { SvgAttr::ON, palette ({ { 0, argb (0x1affffff) }, { 1, argb (0xf2ffffff) } }) },
             AttributeEntry::sameAsAttribute (SvgAttr::DISABLED, SvgAttr::NORMAL) };
}
} // namespace lullspan
