/*
 * Checks the product's embedded SVG records. Each must name its file, start like an SVG or XML
 * document and parse to its expected size. It must also contain every palette slot that its style
 * roles recolour. images() is the table that drives the first test. visibleSlots maps each colour
 * the image actually draws to its index in the image's colour space, and paletteSlots gathers the
 * slots named by a style's palette attributes. The first set must then include the second. A
 * second test pins the exact visible slots of two eight-colour images.
 */
#include <gtest/gtest.h>

#include "product/editor/resources/ProductImages.h"
#include "product/editor/styles/ProductStyles.h"
#include "ui/attributes/kinds/SvgElementAttributes.h"
#include "ui/support/EditorTestServices.h"
#include "ui/svg/SvgReference.h"
#include "ui/svg/UiCache.h"

#include <functional>
#include <set>

namespace lullspan::test::ProductImagesTest
{
namespace
{
    struct ImageCase
    {
        const EmbeddedResource& record;
        const char* name;
        int width, height;
        // The style roles that recolour the image: their palettes' slots
        // must be parts of it.
        std::vector<AttributeList (ProductStyles::*)() const> roles;
    };

    // Builds a fresh table on each call, but every entry refers to the same record objects, so
    // their addresses can be compared across calls.
    std::vector<ImageCase> images()
    {
        using P = ProductStyles;
        return {
            { ProductImages::background(), "background.svg", 500, 335, { &P::backgroundImageStyle } },
            { ProductImages::powerCircles(), "power_circles.1.svg", 138, 102, { &P::powerCirclesStyle } },
            { ProductImages::powerButton(), "power_button.8a.svg", 138, 102, { &P::powerButtonStyle } },
            { ProductImages::menuTick(), "menu_tick.svg", 12, 12, {} },
            { ProductImages::logoMouseOver(), "logo_mouse_over.1a.svg", 140, 34, { &P::logoStyle } },
            { ProductImages::knobShadow(), "knob_shadow.1a.svg", 120, 84, { &P::knobShadowStyle } },
            { ProductImages::buttonBack(), "button_back.8.svg", 50, 35, { &P::selectorItemBackStyle } },
            { ProductImages::loadFile(), "load_file.1a.svg", 16, 16, {} },
            { ProductImages::productName(), "product_name.1a.svg", 160, 16, { &P::logoStyle } },
            { ProductImages::knobBackground(), "knob_backgroung.svg", 100, 64, {} },
            { ProductImages::subMenuCaret(), "sub_menu_caret.svg", 6, 10, {} },
            { ProductImages::buttonSolo(), "button_solo.1.svg", 14, 14, { &P::greyIconButtonStyle } },
            { ProductImages::splash(), "splash.svg", 500, 335, {} },
        };
    }

    // The slots of the colours the image shows, in the image's colour space.
    std::set<int> visibleSlots (const Svg& svg)
    {
        std::set<int> slots;
        for (const auto& s : svg.getColourSlots())
        {
            // A fully transparent colour draws nothing, so it cannot be the part of the image a
            // palette slot recolours.
            if (juce::Colour (s.loaded).getAlpha() == 0)
                continue;
            if (s.stroke && s.shape->getStrokeType().getStrokeThickness() <= 0.0f)
                continue; // a stroke colour that is never drawn
            slots.insert (svg.getColourSpace().indexOf (juce::Colour (s.loaded)));
        }
        return slots;
    }

    std::set<int> paletteSlots (const AttributeList& list)
    {
        std::set<int> slots;
        // Only PALETTE-typed attribute values contribute slots; every other attribute in the list
        // is ignored.
        for (const auto& [id, value] : list.getValues())
            if (const auto* palette = value.getIf<AttributeType::PALETTE>())
                for (const auto& pair : palette->pairs)
                    slots.insert (pair.slot);
        return slots;
    }

TEST (ProductImages, RecordsNameTheirFilesAndParseToTheirSize)
{
    EditorTestServices services;
    // The UiCache is registered before any load so every parse goes through it and getNumParsed
    // can count them.
    auto& cache = services.getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>());
    const ProductStyles styles;
    std::set<const EmbeddedResource*> addresses;
    for (const auto& c : images())
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.record.name, c.name);
        ASSERT_NE (c.record.data, nullptr);
        EXPECT_GT (c.record.size, 0);
        // Accepts a document starting with "<svg", or with "<?" as an XML declaration does.
        EXPECT_TRUE (juce::String (c.record.data, 5).startsWith ("<svg") || juce::String (c.record.data, 2) == "<?");
        // Distinct addresses show that no two table rows share one record.
        addresses.insert (&c.record);

        // The same record on every call.
        const auto svg = SvgReference (c.record).load (services.getProvider());
        EXPECT_EQ (svg->getImageBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
        EXPECT_FALSE (svg->getColourSlots().empty());

        const auto slots = visibleSlots (*svg);
        // Each role is called through its member pointer, and every slot in its palettes must be
        // among the image's visible slots.
        for (auto role : c.roles)
            for (const int slot : paletteSlots ((styles.*role)()))
                EXPECT_TRUE (slots.count (slot) == 1) << "slot " << slot << " is no part of the image";
    }
    // Thirteen rows must give thirteen distinct records, and the cache must have parsed each
    // exactly once.
    EXPECT_EQ (addresses.size(), images().size());
    EXPECT_EQ (cache.getNumParsed(), (int) images().size());
}

// Eight-colour images use only the cube's corners, so every visible colour
// lands in a slot; the button background's body and bar are slots 0 and 1,
// the power button's symbol, glass and rim slots 1, 2 and 3.
TEST (ProductImages, EightColourImagesHoldExactlyTheirSlots)
{
    EditorTestServices services;
    services.getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>());
    const auto back = SvgReference (ProductImages::buttonBack()).load (services.getProvider());
    // The set comparison is exact, so an extra visible slot fails just as a missing one does.
    EXPECT_EQ (visibleSlots (*back), (std::set<int> { 0, 1 }));
    const auto power = SvgReference (ProductImages::powerButton()).load (services.getProvider());
    EXPECT_EQ (visibleSlots (*power), (std::set<int> { 1, 2, 3 }));
}
} // namespace
} // namespace lullspan::test::ProductImagesTest
