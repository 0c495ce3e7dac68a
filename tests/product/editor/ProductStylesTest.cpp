/*
 * Checks that every style role of ProductStyles returns exactly the attribute lists written out in
 * its tables, that all fonts those roles give use the embedded typeface, and that colour-derived
 * roles follow overridden colour getters. Each RoleCase pairs a role, wrapped by call so that
 * single-list and set roles both yield a set, with one expected text per list. catalogueRoles and
 * mainViewRoles build the tables fresh on each call, and expectRoles and expectEmbeddedFonts run
 * them against a default-constructed ProductStyles. Comparison goes through describe and
 * expectedEntries, which turn both sides into sorted entry texts, so only the order of lists
 * within a set matters.
 */
#include <gtest/gtest.h>

#include "product/editor/StyleDescription.h"
#include "product/editor/styles/ProductStyles.h"
#include "screens/fonts/FontTable.h"
#include "ui/attributes/kinds/EditorControlAttributes.h"
#include "ui/attributes/kinds/GradientElementAttributes.h"
#include "ui/attributes/kinds/LabelElementAttributes.h"
#include "ui/attributes/kinds/SvgElementAttributes.h"
#include "ui/attributes/kinds/TextElementAttributes.h"
#include "ui/attributes/kinds/TextElementKindAttributes.h"

#include <functional>

namespace lullspan::test::ProductStylesTest
{
namespace
{
    // One table row: a role to run and the lists it must produce, in set order.
    struct RoleCase
    {
        // Passed to SCOPED_TRACE and streamed into failure messages so that a failing row can be
        // identified.
        const char* name;
        // Always yields a set, even for roles that return a single AttributeList, so that every
        // row is checked the same way.
        std::function<AttributeListSet (const ProductStyles&)> role;
        // The number of texts must equal the set's size, and text i is compared against list i.
        // Within one text, entry order does not matter because both sides are sorted before
        // comparison.
        std::vector<std::string> lists; // one "a; b; c" text per list of the set
    };

    // Result is deduced from the member-function pointer, so a row can name any const role of
    // ProductStyles with no arguments, whichever of the two return types it has.
    template <typename Result>
    std::function<AttributeListSet (const ProductStyles&)> call (Result (ProductStyles::*role)() const)
    {
        // The member pointer is captured by value, so the returned function stays valid after call
        // returns and can be invoked against any ProductStyles instance, including a derived one.
        return [role] (const ProductStyles& styles) {
            // The branch not taken is discarded at compile time, so a role returning AttributeList
            // is wrapped into a one-element set while a set role is passed through unchanged. Both
            // branches therefore return AttributeListSet.
            if constexpr (std::is_same_v<Result, AttributeList>)
                return AttributeListSet { (styles.*role)() };
            else
                return (styles.*role)();
        };
    }


    // A new vector is built on every call, so each test gets its own rows.
    // CatalogueRolesHoldExactlyTheTablesEntries pins the number of rows, so adding or removing a
    // role here means changing that count too.
    std::vector<RoleCase> catalogueRoles()
    {
        // Five label states that share one colour, spliced into the dialog button label text. The
        // separators at both joins are needed because expectedEntries splits only on ';', and a
        // missing one would merge two entries into a single text that never matches.
        const std::string sameStateLabels = "LabelElement#OVER=ffffffff; LabelElement#DOWN=ffffffff; LabelElement#ON=ffffffff; "
                                            "LabelElement#ON_OVER=ffffffff; LabelElement#ON_DOWN=ffffffff";
        // Rows with two texts (the Kinds roles) list their texts in the order the role's set holds
        // them. Swapping them fails even if the contents are identical.
        return {
            { "iconButtonStyle", call (&ProductStyles::iconButtonStyle),
              { "SvgElement#NORMAL={0:ff707070}; SvgElement#OVER={0:b2ffffff}; SvgElement#DOWN={0:ffffffff}; "
                "SvgElement#ON={0:ff7fcb4b}" } },
            { "buttonBackgroundStyle", call (&ProductStyles::buttonBackgroundStyle),
              { "BackgroundElement#NORMAL=00000000; BackgroundElement#OVER=0affffff; BackgroundElement#DOWN=12ffffff; "
                "BackgroundElement#ON=00000000; BackgroundElement#ON_OVER=0affffff; BackgroundElement#ON_DOWN=12ffffff; "
                "BackgroundElement#DISABLED=00000000" } },
            { "backgroundImageStyle", call (&ProductStyles::backgroundImageStyle), { "SvgElement#JUSTIFICATION=j9" } },
            { "logoStyle", call (&ProductStyles::logoStyle),
              { "SvgElement#NORMAL={0:ff7eca4a}; SvgElement#OVER={0:ff8fe655}" } },
            { "greyIconStyle", call (&ProductStyles::greyIconStyle),
              { "SvgElement#NORMAL={0:ffa3a3a3}; SvgElement#OVER={0:ffffffff}" } },
            { "menuStyle", call (&ProductStyles::menuStyle),
              { "MenuBuilder#JUSTIFICATION=j9; MenuBuilder#BORDERS=(2,3,0,0)" } },
            { "gradientStyle", call (&ProductStyles::gradientStyle),
              { "GradientElement#A=ff333335; GradientElement#B=00333335" } },
            { "tipViewStyle", call (&ProductStyles::tipViewStyle),
              { "TipView#MILLISECONDS_PER_PIXEL=18; TipView#SCROLL_DELAY=1500; TipView#BLEND_WIDTH=15; "
                "TipView#JUSTIFICATION=j33" } },
            { "plainBackgroundStyle", call (&ProductStyles::plainBackgroundStyle), { "BackgroundElement#NORMAL=00000000" } },
            { "bodyTextStyle", call (&ProductStyles::bodyTextStyle),
              { "TextElement#FONT=font(14.0); TextElement#COLOUR=ff999999; TextElement#JUSTIFICATION=j9; "
                "TextElement#BORDERS=(0,0,0,0)" } },
            { "bodyTextKinds", call (&ProductStyles::bodyTextKinds),
              { "TextElementKind#KIND_FONT=font(14.0,bold); TextElementKind#KIND_COLOUR=ff999999" } },
            { "bodyTextKindsBold", call (&ProductStyles::bodyTextKindsBold),
              { "TextElementKind#KIND_FONT=font(14.0,bold); TextElementKind#KIND_COLOUR=cc7fcb4b",
                "TextElementKind#KIND_FONT=font(14.0,bold); TextElementKind#KIND_COLOUR=ff7fcb4b" } },
            { "messageTextStyle", call (&ProductStyles::messageTextStyle),
              { "TextElement#FONT=font(15.0); TextElement#COLOUR=b2ffffff; TextElement#JUSTIFICATION=j9; "
                "TextElement#BORDERS=(0,0,0,0)" } },
            { "messageTextKind", call (&ProductStyles::messageTextKind),
              { "TextElementKind#KIND_FONT=font(15.0,bold); TextElementKind#KIND_COLOUR=ccffffff" } },
            { "messageTextKinds", call (&ProductStyles::messageTextKinds),
              { "TextElementKind#KIND_FONT=font(15.0); TextElementKind#KIND_COLOUR=cc7fcb4b",
                "TextElementKind#KIND_FONT=font(15.0); TextElementKind#KIND_COLOUR=ff7fcb4b" } },
            { "hintTextStyle", call (&ProductStyles::hintTextStyle),
              { "TextElement#FONT=font(14.0); TextElement#COLOUR=ff878889; TextElement#JUSTIFICATION=j9; "
                "TextElement#BORDERS=(0,0,0,0)" } },
            { "hintTextKind", call (&ProductStyles::hintTextKind),
              { "TextElementKind#KIND_FONT=font(14.0,bold); TextElementKind#KIND_COLOUR=ff878889" } },
            { "hintTextKinds", call (&ProductStyles::hintTextKinds),
              { "TextElementKind#KIND_FONT=font(14.0); TextElementKind#KIND_COLOUR=cc7fcb4b",
                "TextElementKind#KIND_FONT=font(14.0); TextElementKind#KIND_COLOUR=ff7fcb4b" } },
            { "errorTextStyle", call (&ProductStyles::errorTextStyle),
              { "TextElement#FONT=font(14.0); TextElement#COLOUR=ffc1343f; TextElement#JUSTIFICATION=j9; "
                "TextElement#BORDERS=(0,0,0,0)" } },
            { "errorTextKind", call (&ProductStyles::errorTextKind),
              { "TextElementKind#KIND_FONT=font(14.0,bold); TextElementKind#KIND_COLOUR=ffc1343f" } },
            { "errorTextKinds", call (&ProductStyles::errorTextKinds),
              { "TextElementKind#KIND_FONT=font(14.0); TextElementKind#KIND_COLOUR=cc7fcb4b",
                "TextElementKind#KIND_FONT=font(14.0); TextElementKind#KIND_COLOUR=ff7fcb4b" } },
            { "dialogButtonLabelStyle", call (&ProductStyles::dialogButtonLabelStyle),
              { "LabelElement#FONT=font(14.0); LabelElement#JUSTIFICATION=j36; LabelElement#NORMAL=b2ffffff; "
                + sameStateLabels + "; LabelElement#DISABLED=47ffffff" } },
            { "dialogButtonIconStyle", call (&ProductStyles::dialogButtonIconStyle),
              { "SvgElement#JUSTIFICATION=j36; SvgElement#NORMAL={0:b2ffffff}; SvgElement#OVER={0:ffffffff}; "
                "SvgElement#DOWN={0:ffffffff}; SvgElement#ON={0:ffffffff}; SvgElement#ON_OVER={0:ffffffff}; "
                "SvgElement#ON_DOWN={0:ffffffff}; SvgElement#DISABLED={0:47ffffff}" } },
            { "dialogButtonBackgroundStyle", call (&ProductStyles::dialogButtonBackgroundStyle),
              { "BackgroundElement#NORMAL=0affffff; BackgroundElement#OVER=12ffffff; BackgroundElement#DOWN=1affffff; "
                "BackgroundElement#ON=21ffffff; BackgroundElement#ON_OVER=29ffffff; BackgroundElement#ON_DOWN=30ffffff; "
                "BackgroundElement#DISABLED=05ffffff" } },
            { "dialogTitleStyle", call (&ProductStyles::dialogTitleStyle),
              { "LabelElement#FONT=font(15.0,bold); LabelElement#JUSTIFICATION=j9; LabelElement#NORMAL=ff7fcb4b" } },
            { "dialogDimmingStyle", call (&ProductStyles::dialogDimmingStyle), { "Box#BACK=d9000000" } },
            { "dialogPanelStyle", call (&ProductStyles::dialogPanelStyle), { "Box#BACK=ff19191c" } },
            { "textEditorStyle", call (&ProductStyles::textEditorStyle),
              { "EditorControl#FONT=font(14.0); EditorControl#TEXT=ff000000; EditorControl#CARET=ff000000; "
                "EditorControl#SELECTED_TEXT=ff000000; EditorControl#SELECTED_TEXT_BACK=807fcb4b; "
                "EditorControl#CARET_VISIBLE=true; EditorControl#SELECT_ALL_WHEN_FOCUSED=true" } },
            { "textEditorBackgroundStyle", call (&ProductStyles::textEditorBackgroundStyle),
              { "BackgroundElement#CORNERS=r3/1111; BackgroundElement#NORMAL=ffffffff" } },
            { "placeholderLabelStyle", call (&ProductStyles::placeholderLabelStyle),
              { "LabelElement#FONT=font(14.0); LabelElement#NORMAL=66000000; LabelElement#JUSTIFICATION=j9; "
                "LabelElement#BORDERS=(4,4,0,0)" } },
            { "textEditorAltStyle", call (&ProductStyles::textEditorAltStyle),
              { "EditorControl#FONT=font(14.0); EditorControl#TEXT=ffffffff; EditorControl#CARET=ffffffff; "
                "EditorControl#SELECTED_TEXT=ffffffff; EditorControl#SELECTED_TEXT_BACK=807fcb4b; "
                "EditorControl#CARET_VISIBLE=true; EditorControl#SELECT_ALL_WHEN_FOCUSED=true" } },
            { "fieldLabelStyle", call (&ProductStyles::fieldLabelStyle),
              { "LabelElement#FONT=font(14.0); LabelElement#NORMAL=ff89898d; LabelElement#JUSTIFICATION=j9; "
                "LabelElement#BORDERS=(4,4,0,0)" } },
            { "centredGreyLabelStyle", call (&ProductStyles::centredGreyLabelStyle),
              { "LabelElement#FONT=font(14.0); LabelElement#NORMAL=ff888888; LabelElement#JUSTIFICATION=j36" } },
            { "roundedBackgroundStyle", call (&ProductStyles::roundedBackgroundStyle),
              { "BackgroundElement#CORNERS=r3/1111; BackgroundElement#NORMAL=00000000" } },
            { "listItemLabelStyle", call (&ProductStyles::listItemLabelStyle),
              { "LabelElement#FONT=font(14.0); LabelElement#BORDERS=(1,5,1,5); LabelElement#JUSTIFICATION=j33; "
                "LabelElement#NORMAL=b2ffffff; LabelElement#OVER=ffffffff; LabelElement#DOWN=ffffffff" } },
            { "smallIconStyle", call (&ProductStyles::smallIconStyle),
              { "SvgElement#NORMAL={0:b2ffffff}; SvgElement#OVER={0:ffffffff}; SvgElement#DOWN={0:ffffffff}" } },
            { "roundedBoxStyle", call (&ProductStyles::roundedBoxStyle), { "Box#BACK=ff29292c; Box#CORNERS=r3/1111" } },
            { "columnLabelStyle", call (&ProductStyles::columnLabelStyle),
              { "LabelElement#FONT=font(11.0); LabelElement#BORDERS=(1,7,26,7); LabelElement#JUSTIFICATION=j17; "
                "LabelElement#NORMAL=ff969696" } },
            { "statefulIconStyle", call (&ProductStyles::statefulIconStyle),
              { "SvgElement#NORMAL={0:00ffffff}; SvgElement#OVER={0:ffffffff}; SvgElement#DOWN={0:ffffffff}; "
                "SvgElement#ON={0:ffffffff}; SvgElement#ON_OVER={0:ffffffff}; SvgElement#ON_DOWN={0:ffffffff}; "
                "SvgElement#BORDERS=(0,0,2,0); SvgElement#JUSTIFICATION=j18" } },
            { "tabLabelStyle", call (&ProductStyles::tabLabelStyle),
              { "LabelElement#FONT=font(15.0); LabelElement#BORDERS=(20,7,5,2); LabelElement#JUSTIFICATION=j33; "
                "LabelElement#NORMAL=ffffffff; LabelElement#ON=ff7fcb4b; LabelElement#DISABLED=ff969696" } },
            { "toggleBackgroundStyle", call (&ProductStyles::toggleBackgroundStyle),
              { "BackgroundElement#NORMAL=00000000; BackgroundElement#OVER=12ffffff; BackgroundElement#DOWN=21ffffff; "
                "BackgroundElement#ON=00000000; BackgroundElement#ON_OVER=12ffffff; BackgroundElement#ON_DOWN=21ffffff; "
                "BackgroundElement#DISABLED=ff29292c; BackgroundElement#CORNERS=r3/1111" } },
            { "hoverLabelStyle", call (&ProductStyles::hoverLabelStyle),
              { "LabelElement#FONT=font(14.0,underlined); LabelElement#NORMAL=cc7fcb4b; LabelElement#OVER=ff7fcb4b" } },
            { "solidButtonBackgroundStyle", call (&ProductStyles::solidButtonBackgroundStyle),
              { "BackgroundElement#NORMAL=ff3c3c3c; BackgroundElement#OVER=ff2a2a2a; BackgroundElement#DOWN=ff2a2a2a; "
                "BackgroundElement#ON=ff3c3c3c; BackgroundElement#ON_OVER=ff2a2a2a; BackgroundElement#ON_DOWN=ff2a2a2a; "
                "BackgroundElement#DISABLED=ff666666" } },
            // The last two label roles are plain, light text.
            { "boldLabelStyle", call (&ProductStyles::boldLabelStyle),
              { "LabelElement#FONT=font(14.0); LabelElement#NORMAL=ffd3d3d3" } },
            { "boldToggleLabelStyle", call (&ProductStyles::boldToggleLabelStyle),
              { "LabelElement#FONT=font(14.0); LabelElement#NORMAL=ffd3d3d3; LabelElement#ON=ff00ffff" } },
        };
    }

    // Same shape as catalogueRoles, but no test pins its length, so rows can be added without
    // changing a count.
    std::vector<RoleCase> mainViewRoles()
    {
        // One palette text reused for the three fade-slider handle states and the range-slider
        // palette. A change in the role that affects only one of these uses needs its own text.
        const std::string handle = "{0:66000000,1:ff1d1d1d,7:ffffffff}";
        // For example, the knobValueStyle row expects one list of three entries. describe sorts
        // the role's three entries, expectedEntries sorts these three texts, and the two vectors
        // must be equal element by element.
        return {
            { "greyIconButtonStyle", call (&ProductStyles::greyIconButtonStyle),
              { "SvgElement#NORMAL={0:ff707070}; SvgElement#OVER={0:b2ffffff}; SvgElement#DOWN={0:ffffffff}; "
                "SvgElement#ON={0:ff7fcb4b}" } },
            { "overlayButtonBackgroundStyle", call (&ProductStyles::overlayButtonBackgroundStyle),
              { "BackgroundElement#NORMAL=00000000; BackgroundElement#OVER=0affffff; BackgroundElement#DOWN=12ffffff; "
                "BackgroundElement#ON=00000000; BackgroundElement#ON_OVER=0affffff; BackgroundElement#ON_DOWN=12ffffff; "
                "BackgroundElement#DISABLED=00000000" } },
            { "captionBaseStyle", call (&ProductStyles::captionBaseStyle),
              { "LabelElement#NORMAL=52ffffff; LabelElement#FONT=font(12.0)" } },
            { "valueBaseStyle", call (&ProductStyles::valueBaseStyle),
              { "LabelElement#NORMAL=ffffffff; LabelElement#FONT=font(12.0)" } },
            { "captionLeftStyle", call (&ProductStyles::captionLeftStyle),
              { "LabelElement#NORMAL=52ffffff; LabelElement#FONT=font(12.0); LabelElement#JUSTIFICATION=j17" } },
            { "captionRightStyle", call (&ProductStyles::captionRightStyle),
              { "LabelElement#NORMAL=52ffffff; LabelElement#FONT=font(12.0); LabelElement#JUSTIFICATION=j18" } },
            { "knobCaptionStyle", call (&ProductStyles::knobCaptionStyle),
              { "LabelElement#NORMAL=52ffffff; LabelElement#FONT=font(12.0); LabelElement#JUSTIFICATION=j20" } },
            { "valueLeftStyle", call (&ProductStyles::valueLeftStyle),
              { "LabelElement#NORMAL=ffffffff; LabelElement#FONT=font(12.0); LabelElement#JUSTIFICATION=j17" } },
            { "valueRightStyle", call (&ProductStyles::valueRightStyle),
              { "LabelElement#NORMAL=ffffffff; LabelElement#FONT=font(12.0); LabelElement#JUSTIFICATION=j18" } },
            { "knobValueStyle", call (&ProductStyles::knobValueStyle),
              { "LabelElement#NORMAL=ffffffff; LabelElement#FONT=font(12.0); LabelElement#JUSTIFICATION=j36" } },
            { "fadeSliderStyle", call (&ProductStyles::fadeSliderStyle),
              { "FadeSliderControl#BACK=1affffff; FadeSliderControl#FADE_LINE=80ffffff; FadeSliderControl#HANDLE=" + handle
                + "; FadeSliderControl#HANDLE_OVER=" + handle + "; FadeSliderControl#HANDLE_DOWN=" + handle } },
            { "rangeSliderStyle", call (&ProductStyles::rangeSliderStyle),
              { "RangeSliderElementLullspan#BACKGROUND=1affffff; RangeSliderElementLullspan#PALETTE=" + handle } },
            { "bypassHintStyle", call (&ProductStyles::bypassHintStyle),
              { "LabelElement#NORMAL=52ffffff; LabelElement#FONT=font(14.0); LabelElement#JUSTIFICATION=j17" } },
            { "powerCirclesStyle", call (&ProductStyles::powerCirclesStyle),
              { "SvgElement#NORMAL={0:1affffff}; SvgElement#ON={0:ff7ec94a}" } },
            { "knobShadowStyle", call (&ProductStyles::knobShadowStyle), { "SvgElement#NORMAL={0:66000000}" } },
            { "oscilloscopeStyle", call (&ProductStyles::oscilloscopeStyle),
              { "OscilloscopeView#VIEW_MODE=1; OscilloscopeView#LOOPED=false" } },
            { "oscilloscopeLayerStyle", call (&ProductStyles::oscilloscopeLayerStyle),
              { "Layer#COLOUR=layer(1fffffff)" } },
            { "powerButtonStyle", call (&ProductStyles::powerButtonStyle),
              { "SvgElement#NORMAL={1:ff454545,2:00ffffff,3:99ffffff}; SvgElement#OVER={1:ff585858,2:1affffff,3:e9ffffff}; "
                "SvgElement#DOWN={1:ff585858,2:2bffffff,3:e9ffffff}; SvgElement#ON={1:ffeeeeee,2:00ffffff,3:99ffffff}; "
                "SvgElement#ON_OVER={1:ffeeeeee,2:1affffff,3:e9ffffff}; "
                "SvgElement#ON_DOWN={1:ffeeeeee,2:2bffffff,3:e9ffffff}" } },
            { "knobRingStyle", call (&ProductStyles::knobRingStyle),
              { "FlatRingElement#BACK=ff484848; FlatRingElement#BACK_OVER=ff5c5c5c" } },
            { "selectorTitleStyle", call (&ProductStyles::selectorTitleStyle),
              { "LabelElement#NORMAL=52ffffff; LabelElement#FONT=font(11.0); LabelElement#JUSTIFICATION=j17" } },
            { "selectorItemLabelStyle", call (&ProductStyles::selectorItemLabelStyle),
              { "LabelElement#FONT=font(14.0); LabelElement#BORDERS=(0,0,2,0); LabelElement#JUSTIFICATION=j36; "
                "LabelElement#NORMAL=ff999999; LabelElement#OVER=ffd6d6d6; LabelElement#DOWN=ffd6d6d6; "
                "LabelElement#ON=ffffffff" } },
            { "selectorItemBackStyle", call (&ProductStyles::selectorItemBackStyle),
              { "SvgElement#NORMAL={0:00ffffff,1:1bffffff}; SvgElement#OVER={0:0dffffff,1:1bffffff}; "
                "SvgElement#DOWN={0:21ffffff,1:21ffffff}; SvgElement#ON={0:1affffff,1:f2ffffff}; "
                "SvgElement#DISABLED={0:00ffffff,1:1bffffff}" } },
        };
    }

    // Runs every row against one default instance, checking list count, exact entries,
    // non-emptiness and repeatability.
    void expectRoles (const std::vector<RoleCase>& cases)
    {
        // Default-constructed, so colour-derived roles use the base colours written in the tables.
        const ProductStyles styles;
        for (const auto& c : cases)
        {
            // Adds the row's name to every failure raised within this iteration.
            SCOPED_TRACE (c.name);
            // Copied into a local set so it can be indexed and later compared with a second call.
            const auto set = c.role (styles);
            // A fatal assertion inside a helper returns from expectRoles, not from the test. A
            // count mismatch therefore also skips all later rows, and it prevents c.lists[i] being
            // indexed past its end.
            ASSERT_EQ (set.size(), c.lists.size());
            for (size_t i = 0; i < set.size(); ++i)
            {
                // Both sides are sorted vectors of "Kind#NAME=value" texts. A missing, extra or
                // differently formatted entry shows up as a vector difference, tagged with the
                // list index.
                EXPECT_EQ (describe (set[i]), expectedEntries (c.lists[i])) << "list " << i;
                // Catches an empty list paired with an empty expected text, which would otherwise
                // pass the comparison above because both sides are empty vectors.
                EXPECT_FALSE (set[i].isEmpty());
            }
            // Every call builds the same lists anew.
            EXPECT_EQ (c.role (styles), set);
        }
    }

    // Every font a role gives is set in the embedded typeface.
    void expectEmbeddedFonts (const std::vector<RoleCase>& cases)
    {
        // Rows are rerun against their own instance, so this helper can be called independently of
        // expectRoles.
        const ProductStyles styles;
        for (const auto& c : cases)
            for (const auto& list : c.role (styles))
                for (const auto& [id, value] : list.getValues())
                    if (const auto* font = value.getIf<AttributeType::FONT>())
                    {
                        // A FONT attribute that holds no font fails here and, being fatal, stops
                        // checking the remaining rows in this call.
                        ASSERT_TRUE (font->has_value()) << c.name;
                        // The typeface pointer is compared against the two embedded faces, so a
                        // font of the same name created elsewhere would not pass.
                        const auto face = (*font)->getTypefacePtr();
                        EXPECT_TRUE (face == EmbeddedTypeface::regular() || face == EmbeddedTypeface::bold())
                            << c.name << " " << id.toString();
                    }
    }

// Runs the full catalogue table after fixing its size.
TEST (ProductStyles, CatalogueRolesHoldExactlyTheTablesEntries)
{
    // Built once and used for both the count check and the role checks.
    const auto cases = catalogueRoles();
    // Guards against a role being dropped from or added to the table without the row count being
    // updated.
    EXPECT_EQ (cases.size(), 45u);
    // A failing row reports its name through the trace set in expectRoles.
    expectRoles (cases);
}

// The main-view table has no count check; only its rows are verified.
TEST (ProductStyles, MainViewRolesHoldExactlyTheTablesEntries)
{
    // Uses the same default instance and comparison rules as the catalogue test.
    expectRoles (mainViewRoles());
}

// Covers both tables, so a new role with a font falls under this check as soon as it has a row.
TEST (ProductStyles, FontsAreTheEmbeddedTypeface)
{
    // Each call stops at its first empty font value, so failures in the catalogue table do not
    // prevent the main-view rows from being checked.
    expectEmbeddedFonts (catalogueRoles());
    // Main-view rows are checked even when the catalogue rows have already failed.
    expectEmbeddedFonts (mainViewRoles());
}

// Pins the raw colours and version of a default instance, on which the expected table texts
// depend.
TEST (ProductStyles, ColourOperationsAndVersion)
{
    // Default colours, the same as those used to build the table texts above.
    const ProductStyles styles;
    // The accent's value appears as ff7fcb4b throughout the table texts.
    EXPECT_EQ (styles.getAccentColour().getARGB(), 0xff7fcb4bu);
    EXPECT_EQ (styles.getSecondaryColour().getARGB(), 0xff999999u);
    // The accent's RGB with alpha 0xcc, as seen in entries such as LabelElement#NORMAL=cc7fcb4b.
    EXPECT_EQ (styles.getAccentColourTranslucent().getARGB(), 0xcc7fcb4bu);
    // Compared as colours, so any change to either getter alone breaks this.
    EXPECT_EQ (styles.getHighlightColour(), styles.getAccentColour());
    // The gradient role's A entry in the table carries this value.
    EXPECT_EQ (styles.getDarkPanelColour().getARGB(), 0xff333335u);
    // Pinned at zero.
    EXPECT_EQ (styles.getVersion(), 0);
}

// Roles that take their colours from the colour operations follow a table
// whose colours differ; the constant ones do not.
TEST (ProductStyles, RolesReadTheColourOperationsWhileTheyRun)
{
    // Overrides only three colour getters. Roles that read these getters while running change,
    // while constants stay as they are in the tables.
    struct OtherColours : ProductStyles
    {
        // A value absent from the tables, so any role that reads the accent visibly changes.
        juce::Colour getAccentColour() const override { return juce::Colour (0xff102030); }
        // Read by bodyTextStyle, whose table colour is the default secondary ff999999.
        juce::Colour getSecondaryColour() const override { return juce::Colour (0xff405060); }
        // Read by gradientStyle, whose B entry keeps its zero alpha.
        juce::Colour getDarkPanelColour() const override { return juce::Colour (0xff708090); }
    };
    // Built as const so only the const role overloads are called.
    const OtherColours styles;
    using Label = LabelElementAttributes;
    // The title's NORMAL colour is the accent itself, with alpha ff.
    EXPECT_EQ (styles.dialogTitleStyle().get (Label::NORMAL).getARGB(), 0xff102030u);
    // Only the ON state follows the accent; the other tab label states are not checked here.
    EXPECT_EQ (styles.tabLabelStyle().get (Label::ON).getARGB(), 0xff102030u);
    // The accent's RGB with alpha 0xcc, matching the default cc7fcb4b in the hover label row.
    EXPECT_EQ (styles.hoverLabelStyle().get (Label::NORMAL).getARGB(), 0xcc102030u);
    // The hover (OVER) state uses the opaque accent.
    EXPECT_EQ (styles.hoverLabelStyle().get (Label::OVER).getARGB(), 0xff102030u);
    // Follows the secondary colour, not the accent.
    EXPECT_EQ (styles.bodyTextStyle().get (TextElementAttributes::COLOUR).getARGB(), 0xff405060u);
    // The dark panel's RGB 708090 with alpha 00, as the default table's B entry is 00333335 from
    // dark panel ff333335.
    EXPECT_EQ (styles.gradientStyle().get (GradientElementAttributes::B).getARGB(), 0x00708090u);
    // The accent's RGB with alpha 0x80, matching the default entry 807fcb4b.
    EXPECT_EQ (styles.textEditorStyle().get (EditorControlAttributes::SELECTED_TEXT_BACK).getARGB(), 0x80102030u);
    // List 1 of the set holds the opaque accent, while list 0 holds the 0xcc variant, as in the
    // catalogue row.
    EXPECT_EQ (styles.messageTextKinds()[1].get (TextElementKindAttributes::KIND_COLOUR).getARGB(), 0xff102030u);
    // A constant equal to the accent's value, not read from the table.
    EXPECT_EQ (styles.iconButtonStyle().get (SvgElementAttributes::ON).pairs.at (0).colour.getARGB(), 0xff7fcb4bu);
}
} // namespace
} // namespace lullspan::test::ProductStylesTest
