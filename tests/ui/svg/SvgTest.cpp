/*
 * Checks how SVG images are recoloured through indexed colour spaces, how the UI cache parses
 * resources and hands out images, and how a handler shows and recolours a set of images. Each test
 * builds its own SvgServices, which registers a UiCache, then loads an embedded record through the
 * cache or through an SvgReference. It sets palette colours by slot and inspects the resulting
 * drawables with drawnColours and shapesOf. In the eight-colour spaces a slot number is made of
 * red 4, green 2 and blue 1, so the red square is slot 4, the blue square slot 1 and yellow slot
 * 6.
 */
#include "ui/components/BwComponent.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/TestSvgs.h"
#include "ui/svg/SvgReference.h"
#include "ui/svg/SvgsHandler.h"
#include "ui/svg/UiCache.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lullspan::SvgTest
{
namespace
{
using Space = IndexedColourSpace;

// Test services with a UiCache registered in the Editor domain, so both cache.loadSvg and
// SvgReference::load find the same cache.
struct SvgServices : test::EditorTestServices
{
    SvgServices() { getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>()); }
    // Dereferences the lookup without a check; the constructor's registration is what keeps it
    // non-null.
    UiCache& cache() const { return *getProvider().getService<UiCache> (ServiceDomain::Editor); }
};

// The colours of every plain fill and plain stroke, and of every gradient
// stop, in drawing order.
std::vector<juce::uint32> drawnColours (const juce::Drawable& d)
{
    // Walks depth first, a shape's own fill and stroke before its children's, so the order matches
    // shapesOf and two calls on an unchanged image compare equal.
    std::vector<juce::uint32> colours;
    if (const auto* shape = dynamic_cast<const juce::DrawableShape*> (&d))
    {
        const auto& fill = shape->getFill();
        // A gradient adds one entry per stop; a plain fill adds its colour even when it is
        // transparent, so every shape adds at least two entries.
        if (fill.isGradient())
            for (int i = 0; i < fill.gradient->getNumColours(); ++i)
                colours.push_back (fill.gradient->getColour (i).getARGB());
        else
            colours.push_back (fill.colour.getARGB());
        const auto& stroke = shape->getStrokeFill();
        if (stroke.isGradient())
            for (int i = 0; i < stroke.gradient->getNumColours(); ++i)
                colours.push_back (stroke.gradient->getColour (i).getARGB());
        else
            colours.push_back (stroke.colour.getARGB());
    }
    // Children that are not Drawables are skipped.
    for (auto* child : d.getChildren())
        if (const auto* childDrawable = dynamic_cast<const juce::Drawable*> (child))
            for (auto c : drawnColours (*childDrawable))
                colours.push_back (c);
    return colours;
}

// Collects every DrawableShape in the tree, parent before children, so index 0 is the first shape
// drawn.
std::vector<const juce::DrawableShape*> shapesOf (const juce::Drawable& d)
{
    std::vector<const juce::DrawableShape*> shapes;
    if (const auto* shape = dynamic_cast<const juce::DrawableShape*> (&d))
        shapes.push_back (shape);
    for (auto* child : d.getChildren())
        if (const auto* childDrawable = dynamic_cast<const juce::Drawable*> (child))
            for (auto* s : shapesOf (*childDrawable))
                shapes.push_back (s);
    return shapes;
}

// Each name maps to a space by the part of its stem after the last dot; the stem is what remains
// once an ending of .svg, in any case, is removed.
TEST (SvgColourSpace, ChosenByTheResourceNameSuffix)
{
    const struct
    {
        const char* name;
        const Space* space;
    } cases[] = {
        { "icon.8A.SVG", &Space::EIGHT_JOIN_ALPHA() }, // ending without case, suffix lower-cased
        { "icon.8a.svg", &Space::EIGHT_JOIN_ALPHA() },
        { "icon.8.svg", &Space::EIGHT() },
        { "icon.1a.svg", &Space::SINGLE_JOIN_ALPHA() },
        { "icon.1.svg", &Space::SINGLE() },
        { "icon.1A.svg", &Space::SINGLE_JOIN_ALPHA() },
        { "logo.svg", &Space::EMPTY() },          // the suffix is "logo"
        { "logo.2.svg", &Space::EMPTY() },        // not in the map
        { "icon.png", &Space::EMPTY() },          // not an SVG name
        { "icon.8a.svg.png", &Space::EMPTY() },
        { "8a.svg", &Space::EIGHT_JOIN_ALPHA() }, // no dot: the whole stem
        { "a.b.1.svg", &Space::SINGLE() },        // the part after the last dot
        { ".svg", &Space::EMPTY() },
        { "", &Space::EMPTY() },
    };
    // Spaces are compared by address, because each space is a single shared instance.
    for (const auto& c : cases)
        EXPECT_EQ (&Space::fromResourceName (c.name), c.space) << c.name;
}

TEST (SvgColourSpace, EightColourSlotsAreTheCubeCornersAndSizesFollowTheSpace)
{
    // Index i has red when bit 2 is set, green for bit 1 and blue for bit 0; for example
    // 0xffff00ff, magenta, is 4 + 1 = 5.
    const juce::uint32 corners[] = { 0xff000000, 0xff0000ff, 0xff00ff00, 0xff00ffff,
                                     0xffff0000, 0xffff00ff, 0xffffff00, 0xffffffff };
    for (int slot = 0; slot < 8; ++slot)
    {
        EXPECT_EQ (Space::EIGHT().indexOf (juce::Colour (corners[slot])), slot);
        EXPECT_EQ (Space::EIGHT_JOIN_ALPHA().indexOf (juce::Colour (corners[slot])), slot);
        // A one-colour space puts every colour in slot 0, and the empty space finds no slot at
        // all.
        EXPECT_EQ (Space::SINGLE().indexOf (juce::Colour (corners[slot])), 0);
        EXPECT_EQ (Space::EMPTY().indexOf (juce::Colour (corners[slot])), -1);
    }
    EXPECT_EQ (Space::EMPTY().getPaletteSize(), 0);
    EXPECT_EQ (Space::SINGLE().getPaletteSize(), 1);
    EXPECT_EQ (Space::SINGLE_JOIN_ALPHA().getPaletteSize(), 1);
    EXPECT_EQ (Space::EIGHT().getPaletteSize(), 8);
    EXPECT_EQ (Space::EIGHT_JOIN_ALPHA().getPaletteSize(), 8);

    // What each space writes for a half-transparent loaded colour.
    const juce::Colour loaded (0x80ff0000), palette (0xff00ff00);
    // The empty space keeps the loaded colour and the plain spaces take the palette colour. The
    // joined spaces take the palette's red, green and blue with alpha 0x80 × 0xff / 255 = 0x80,
    // which gives 0x8000ff00.
    EXPECT_EQ (Space::EMPTY().apply (loaded, palette), loaded);
    EXPECT_EQ (Space::SINGLE().apply (loaded, palette), palette);
    EXPECT_EQ (Space::EIGHT().apply (loaded, palette), palette);
    EXPECT_EQ (Space::SINGLE_JOIN_ALPHA().apply (loaded, palette).getARGB(), 0x8000ff00u);
    EXPECT_EQ (Space::EIGHT_JOIN_ALPHA().apply (loaded, palette).getARGB(), 0x8000ff00u);
}

TEST (SvgColourSpace, JoinedAlphaMultipliesBothAlphas)
{
    const struct
    {
        juce::uint8 palette, loaded, expected;
    } cases[] = {
        { 0xff, 0xff, 0xff }, // product 1: fully opaque
        { 0x00, 0xff, 0x00 }, // product 0
        { 0xff, 0x00, 0x00 },
        { 0x80, 0xff, 0x80 },
        { 0xff, 0x80, 0x80 },
        { 0x80, 0x80, 0x40 }, // 64.25
        { 0x01, 0x01, 0x00 }, // 0.004
        { 0xfe, 0xfe, 0xfd }, // 253.0039
        { 0x33, 0x0a, 0x02 }, // 2.0
    };
    for (const auto& c : cases)
    {
        // The loaded colour comes first and the palette colour second; only the loaded colour's
        // alpha is used, which is why its RGB 0x345678 never appears in the result.
        const auto joined = Space::joinAlpha (juce::Colour (0x12345678u).withAlpha (c.loaded),
                                              juce::Colour (0x00abcdefu).withAlpha (c.palette));
        EXPECT_EQ (joined.getAlpha(), c.expected) << int (c.palette) << " x " << int (c.loaded);
        EXPECT_EQ (joined.getARGB() & 0xffffffu, 0xabcdefu); // the palette's red, green and blue
    }

    // No pair of whole alphas gives an exact tie (2·p·l is even, 255·odd is
    // odd), so every result is the nearest whole number to p·l/255.
    for (int p = 0; p < 256; ++p)
        for (int l = 0; l < 256; ++l)
        {
            // All 65,536 pairs are tried; ASSERT stops at the first miss so that one failure does
            // not flood the output.
            const auto a = Space::joinAlpha (juce::Colour ((juce::uint8) 0, 0, 0, (juce::uint8) l),
                                             juce::Colour ((juce::uint8) 0, 0, 0, (juce::uint8) p)).getAlpha();
            ASSERT_LE (std::abs (a - p * l / 255.0), 0.5) << p << " x " << l;
        }
}

TEST (Svg, OneColourImageTakesThePaletteColourWithItsOwnTransparency)
{
    SvgServices services;
    // loadSvg alone gives a single-colour space with joined alpha (see the UiCache test), and it
    // is set again here to make that explicit.
    auto svg = services.cache().loadSvg (test::oneColourSvg());
    svg->setColourSpace (Space::SINGLE_JOIN_ALPHA());
    // Two fills and the plain stroke.
    ASSERT_EQ (svg->getColourSlots().size(), 4u) << "fill and (unused) stroke of the first square, fill and stroke of the second";

    // The palette colour is opaque red, so each part's alpha becomes its loaded alpha: 0xff for
    // the first square, 0x80 for the second fill and 0xff for the stroke.
    svg->setPaletteColour (0, juce::Colours::red);
    const auto shapes = shapesOf (*svg);
    ASSERT_EQ (shapes.size(), 2u);
    EXPECT_EQ (shapes[0]->getFill().colour.getARGB(), 0xffff0000u);
    EXPECT_EQ (shapes[1]->getFill().colour.getARGB(), 0x80ff0000u); // loaded alpha 0x80 kept
    EXPECT_EQ (shapes[1]->getStrokeFill().colour.getARGB(), 0xffff0000u);

    // Without joined alpha the palette colour replaces everything.
    auto plain = services.cache().loadSvg (test::oneColourSvg());
    // Without joined alpha every part takes the palette colour whole, so the 0x80 fill comes out
    // opaque.
    plain->setColourSpace (Space::SINGLE());
    plain->setPaletteColour (3, juce::Colours::red); // the slot does not matter
    EXPECT_EQ (shapesOf (*plain)[1]->getFill().colour.getARGB(), 0xffff0000u);
}

TEST (Svg, EightColourImageRecoloursOnlyTheSlotsParts)
{
    SvgServices services;
    // The reference takes its space from the name's 8a suffix.
    auto svg = SvgReference (test::redBlueSvg()).load (services);
    ASSERT_EQ (&svg->getColourSpace(), &Space::EIGHT_JOIN_ALPHA());
    const auto shapes = shapesOf (*svg);
    ASSERT_EQ (shapes.size(), 2u);

    // Slot 4 is red, so only the left square changes; the right square keeps its loaded blue until
    // slot 1 is set.
    svg->setPaletteColour (4, juce::Colours::lime);
    EXPECT_EQ (shapes[0]->getFill().colour.getARGB(), 0xff00ff00u);
    EXPECT_EQ (shapes[1]->getFill().colour.getARGB(), 0xff0000ffu);

    svg->setPaletteColour (1, juce::Colours::white);
    EXPECT_EQ (shapes[0]->getFill().colour.getARGB(), 0xff00ff00u);
    EXPECT_EQ (shapes[1]->getFill().colour.getARGB(), 0xffffffffu);

    // Later palettes start from the loaded colours again.
    svg->setPaletteColour (4, juce::Colour (0x80ffff00));
    EXPECT_EQ (shapes[0]->getFill().colour.getARGB(), 0x80ffff00u);
    EXPECT_EQ (svg->getPalette().size(), 2u);
}

TEST (Svg, SlotsOutsideAnEightColourSpaceAreIgnored)
{
    SvgServices services;
    auto svg = SvgReference (test::redBlueSvg()).load (services);
    const auto before = drawnColours (*svg);
    // Negative slots, slots past 7 and the smallest int leave both the drawing and the palette map
    // unchanged.
    for (int slot : { -1, 8, 1000, std::numeric_limits<int>::min() })
    {
        svg->setPaletteColour (slot, juce::Colours::green);
        EXPECT_EQ (drawnColours (*svg), before) << slot;
        EXPECT_EQ (svg->getPalette().count (slot), 0u) << slot;
    }
}

// The gradient image is named .8 without a, so its space is EIGHT with no joined alpha.
TEST (Svg, GradientFillGivesASlotPerStopAndAGradientStrokeNone)
{
    SvgServices services;
    auto svg = SvgReference (test::gradientSvg()).load (services);
    ASSERT_EQ (&svg->getColourSpace(), &Space::EIGHT());
    const auto& slots = svg->getColourSlots();
    ASSERT_EQ (slots.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        // Each slot records the index of its gradient stop; the stroke's gradient gets no slots at
        // all.
        EXPECT_EQ (slots[(size_t) i].stop, i);
        EXPECT_FALSE (slots[(size_t) i].stroke);
    }
    EXPECT_EQ (slots[0].loaded, 0xffff0000u);
    EXPECT_EQ (slots[1].loaded, 0xff00ff00u);
    EXPECT_EQ (slots[2].loaded, 0xff0000ffu);

    // Green 0xff00ff00 has only the green bit set, so it is slot 2.
    svg->setPaletteColour (2, juce::Colours::white); // the green stop
    const auto* shape = shapesOf (*svg).front();
    const auto& fill = *shape->getFill().gradient;
    EXPECT_EQ (fill.getColour (0).getARGB(), 0xffff0000u);
    EXPECT_EQ (fill.getColour (1).getARGB(), 0xffffffffu);
    EXPECT_EQ (fill.getColour (2).getARGB(), 0xff0000ffu);
    // The stroke's gradient keeps its colours.
    const auto& stroke = *shape->getStrokeFill().gradient;
    // Stop 1 of the stroke is still the loaded green although the fill's stop 1 is now white.
    EXPECT_EQ (stroke.getColour (1).getARGB(), 0xff00ff00u);
}

TEST (Svg, TheEmptySpaceStoresTheColourButDrawsAsLoaded)
{
    SvgServices services;
    // An explicit space overrides the space that the name suffix would give.
    auto svg = SvgReference (test::redBlueSvg(), Space::EMPTY()).load (services);
    const auto before = drawnColours (*svg);
    svg->setPaletteColour (0, juce::Colours::green);
    svg->setPaletteColour (4, juce::Colours::green);
    // The drawing stays as loaded, yet both keys are kept in the palette.
    EXPECT_EQ (drawnColours (*svg), before);
    EXPECT_EQ (svg->getPalette().size(), 2u);
}

TEST (Svg, ACopyRecoloursFromTheLoadedColours)
{
    SvgServices services;
    auto svg = SvgReference (test::redBlueSvg()).load (services);
    svg->setPaletteColour (4, juce::Colours::lime);
    // Slot 4 took the red square and slot 1 the blue square, so both now draw lime while their
    // slots still record red and blue as loaded.
    svg->setPaletteColour (1, juce::Colours::lime); // now both parts are green

    // createCopy returns a Drawable; the cast relies on the copy being an Svg.
    std::unique_ptr<Svg> copy (static_cast<Svg*> (svg->createCopy().release()));
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (&copy->getColourSpace(), &Space::EIGHT_JOIN_ALPHA());
    EXPECT_EQ (copy->getPalette(), svg->getPalette());
    EXPECT_EQ (copy->getImageBounds(), svg->getImageBounds());
    ASSERT_EQ (copy->getColourSlots().size(), svg->getColourSlots().size());
    // The copy keeps the loaded colours rather than the current lime, so slots still pair with the
    // original parts.
    EXPECT_EQ (copy->getColourSlots()[0].loaded, 0xffff0000u);

    copy->setPaletteColour (1, juce::Colours::white); // only the loaded-blue part
    const auto shapes = shapesOf (*copy);
    // The left square keeps the lime copied from the original, because slot 4 was not set on the
    // copy.
    EXPECT_EQ (shapes[0]->getFill().colour.getARGB(), 0xff00ff00u); // copied current colour
    EXPECT_EQ (shapes[1]->getFill().colour.getARGB(), 0xffffffffu);
    copy->setPaletteColour (4, juce::Colours::black);
    EXPECT_EQ (shapes[0]->getFill().colour.getARGB(), 0xff000000u);
    // The original is untouched by the copy.
    EXPECT_EQ (shapesOf (*svg)[1]->getFill().colour.getARGB(), 0xff00ff00u);
}

TEST (Svg, ACopyOfAnImageGrownAfterLoadingPairsOnlyTheCommonSlots)
{
    SvgServices services;
    auto svg = SvgReference (test::redBlueSvg()).load (services);
    const auto loadedCount = svg->getColourSlots().size();
    // A shape added after loading is drawn but has no slot in the original.
    auto* extra = new juce::DrawablePath();
    extra->setFill (juce::Colours::yellow);
    svg->addAndMakeVisible (extra);

    std::unique_ptr<Svg> copy (static_cast<Svg*> (svg->createCopy().release()));
    // The copy reads its slots from the drawable as it is now, so the extra path adds a fill slot
    // and a stroke slot after the loaded ones.
    ASSERT_EQ (copy->getColourSlots().size(), loadedCount + 2); // its fill and stroke
    EXPECT_EQ (copy->getColourSlots()[loadedCount].loaded, 0xffffff00u);
    // Yellow has red and green set, 4 + 2 = 6, and the extra path is the last shape drawn.
    copy->setPaletteColour (6, juce::Colours::red); // yellow is slot 6
    EXPECT_EQ (shapesOf (*copy).back()->getFill().colour.getARGB(), 0xffff0000u);
    // removeChildComponent returns the path that was added, so this frees it and leaves the
    // original as it was loaded.
    delete svg->removeChildComponent (svg->getNumChildComponents() - 1);
}

TEST (UiCache, ParsesEachResourceOnceAndHandsOutIndependentImages)
{
    SvgServices services;
    auto& cache = services.cache();
    auto a = cache.loadSvg (test::redBlueSvg());
    auto b = cache.loadSvg (test::redBlueSvg());
    // The second load reuses the parsed resource, yet each call returns a separate image object.
    EXPECT_EQ (cache.getNumParsed(), 1);
    EXPECT_NE (a.get(), b.get());
    // A fresh image is one-colour with joined alpha and has no palette.
    EXPECT_EQ (&a->getColourSpace(), &Space::SINGLE_JOIN_ALPHA());
    EXPECT_TRUE (a->getPalette().empty());
    EXPECT_EQ (a->getImageBounds(), juce::Rectangle<int> (0, 0, 20, 10));
    EXPECT_FALSE (a->isOpaqueImage());

    a->setPaletteColour (0, juce::Colours::green);
    // Recolouring a does not affect b: b's red square is still red.
    EXPECT_EQ (shapesOf (*b)[0]->getFill().colour.getARGB(), 0xffff0000u);

    // An initial colour becomes palette colour 0; transparent black is none.
    auto c = cache.loadSvg (test::oneColourSvg(), juce::Colour (0x80123456));
    ASSERT_EQ (c->getPalette().count (0), 1u);
    EXPECT_EQ (shapesOf (*c)[0]->getFill().colour.getARGB(), 0x80123456u);
    // The default Colour is transparent black, which adds no palette entry.
    auto d = cache.loadSvg (test::oneColourSvg(), juce::Colour());
    EXPECT_TRUE (d->getPalette().empty());
    // Reloading oneColourSvg with different initial colours does not parse it again, so only two
    // resources have been parsed.
    EXPECT_EQ (cache.getNumParsed(), 2);

    auto e = cache.loadSvg (test::opaqueSvg());
    EXPECT_TRUE (e->isOpaqueImage());
    EXPECT_EQ (e->getTitle(), "Opaque");
    // The bounds are the 12 × 6 area from width and height, not the 8 × 6 rectangle that starts at
    // x 2.
    EXPECT_EQ (e->getImageBounds(), juce::Rectangle<int> (0, 0, 12, 6));
}

TEST (UiCache, OpaqueMarkReadsItsFirstCharacter)
{
    const struct
    {
        const char* mark;
        bool opaque;
    } cases[] = { { "T", true }, { "true", true }, { "yes", true }, { "Y", true }, { "1", true },
                  { "", false }, { "false", false }, { "no", false }, { "0", false }, { " t", false } };
    SvgServices services;
    // The cache knows a resource by its record's address: one record each.
    std::vector<std::string> texts;
    std::vector<std::unique_ptr<EmbeddedResource>> records;
    for (const auto& c : cases)
        texts.push_back ((juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\" bwMarkAsOpaque=\"")
                          + c.mark + "\"><rect width=\"4\" height=\"4\"/></svg>")
                             .toStdString());
    // Every text is built before any record takes a pointer to it, so later push_backs into texts
    // cannot move data that a record still points to.
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        records.push_back (std::make_unique<EmbeddedResource> (EmbeddedResource { "mark.svg", texts[i].c_str(), (int) texts[i].size() }));
        EXPECT_EQ (services.cache().loadSvg (*records.back())->isOpaqueImage(), cases[i].opaque) << cases[i].mark;
    }
}

TEST (UiCache, AResourceThatIsNoSvgGivesAnEmptyImage)
{
    SvgServices services;
    // A null pointer with zero size, a negative size, a non-svg root and malformed markup must
    // each still give an image.
    const EmbeddedResource empty { "empty.svg", nullptr, 0 };
    const EmbeddedResource negative { "negative.svg", "<svg/>", -5 };
    const EmbeddedResource notSvg { "html.svg", "<html><body/></html>", 20 };
    for (const auto* record : { &test::brokenSvg(), &empty, &negative, &notSvg })
    {
        // Even with an initial colour, the image has no slots and empty bounds.
        auto svg = services.cache().loadSvg (*record, juce::Colours::red);
        ASSERT_NE (svg, nullptr) << record->name;
        EXPECT_TRUE (svg->getColourSlots().empty()) << record->name;
        EXPECT_TRUE (svg->getImageBounds().isEmpty()) << record->name;
    }
}

TEST (SvgReference, LoadingSetsTheReferencesSpaceAndDropsThePalette)
{
    SvgServices services;
    // Loading through a reference ends with the reference's space and an empty palette, even when
    // the space fits the image badly.
    auto svg = SvgReference (test::oneColourSvg(), Space::EIGHT()).load (services);
    EXPECT_EQ (&svg->getColourSpace(), &Space::EIGHT());
    EXPECT_TRUE (svg->getPalette().empty());
    // With no space given, the reference falls back to the 1a suffix, which is single colour with
    // joined alpha.
    EXPECT_EQ (&SvgReference (test::oneColourSvg()).load (services)->getColourSpace(), &Space::SINGLE_JOIN_ALPHA());
}

TEST (SvgsHandler, LoadsHiddenChildrenShowsOneAndRecoloursAll)
{
    SvgServices services;
    BwComponent parent (services);
    // Images are added to the parent in the order given and start hidden, with no image shown.
    SvgsHandler handler (parent, { SvgReference (test::redBlueSvg()), SvgReference (test::handleSvg()) });
    ASSERT_EQ (handler.getSvgs().size(), 2u);
    EXPECT_EQ (parent.getNumChildComponents(), 2);
    EXPECT_EQ (parent.getChildComponent (0), handler.getSvgs()[0]);
    EXPECT_FALSE (handler.getSvgs()[0]->isVisible());
    EXPECT_FALSE (handler.getSvgs()[1]->isVisible());
    EXPECT_EQ (handler.getShownIndex(), -1);
    EXPECT_EQ (handler.getShown(), nullptr);

    // Showing an image hides the one shown before it.
    handler.show (1);
    EXPECT_TRUE (handler.getSvgs()[1]->isVisible());
    handler.show (0);
    EXPECT_TRUE (handler.getSvgs()[0]->isVisible());
    EXPECT_FALSE (handler.getSvgs()[1]->isVisible());
    EXPECT_EQ (handler.getShownIndex(), 0);
    // An index past the end leaves the shown image and its index as they were.
    handler.show (2); // no such image: nothing changes
    EXPECT_EQ (handler.getShown(), handler.getSvgs()[0]);

    // Both pairs use slot 1, and the later one is applied last. In redBlue the blue square is
    // shapes[1]; in the handle image the blue core is shapes[1], while the white ring in slot 7
    // keeps its colour.
    handler.setPaletteForAll ({ { 1, juce::Colours::green }, { 1, juce::Colours::yellow } });
    EXPECT_EQ (shapesOf (*handler.getSvgs()[0])[1]->getFill().colour.getARGB(), 0xffffff00u); // the later pair wins
    EXPECT_EQ (shapesOf (*handler.getSvgs()[1])[1]->getFill().colour.getARGB(), 0xffffff00u);
    EXPECT_EQ (shapesOf (*handler.getSvgs()[1])[0]->getFill().colour.getARGB(), 0xffffffffu);
}
} // namespace
} // namespace lullspan::SvgTest
