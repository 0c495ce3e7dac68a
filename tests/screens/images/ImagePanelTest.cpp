/*
 * Exercises UiCache and ImagePanel with resources built in memory and with files embedded in the
 * product. Fixture registers a fresh UiCache with the test services, so each test starts from a
 * parse count of zero. OwnedResource keeps the bytes alive beside the EmbeddedResource that points
 * into them, because the cache keys its entries by the record's address. SVG resources become a
 * child drawing sized from the document, while raster resources are decoded and drawn scaled into
 * the panel. The last test writes snapshot PNGs of the embedded screens to a directory named by a
 * macro.
 */
#include <gtest/gtest.h>

#include "screens/images/Splash.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/SyntheticMouse.h"
#include "ui/svg/Svg.h"
#include "ui/svg/UiCache.h"

#include "LullspanBinary.h"

#include <cstring>
#include <map>

namespace lullspan::test::ImagePanelTest
{
namespace
{
    struct Fixture
    {
        // addService takes ownership of the cache and hands back a reference, so the raw pointer
        // is valid only while services lives.
        Fixture() { cache = &services.getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>()); }

        EditorTestServices services;
        UiCache* cache = nullptr;
    };

    // A record over bytes that live as long as the record.
    struct OwnedResource
    {
        // The record is built from data after data has been moved in. This depends on data being
        // declared before record, since members are initialised in declaration order; with the
        // order reversed, the record would point at an empty block.
        explicit OwnedResource (juce::MemoryBlock bytes, const char* name = "test")
            : data (std::move (bytes)),
              record { name, static_cast<const char*> (data.getData()), static_cast<int> (data.getSize()) }
        {
        }
        // Copies the text without its terminator, so an empty string gives a zero-size record.
        explicit OwnedResource (const char* text) : OwnedResource (juce::MemoryBlock (text, std::strlen (text))) {}

        juce::MemoryBlock data;
        EmbeddedResource record;
    };

    // A PNG whose left half is red and right half blue.
    OwnedResource png (int width, int height)
    {
        // The last argument clears the image, so any pixel the fills miss stays transparent.
        juce::Image image (juce::Image::ARGB, width, height, true);
        {
            // The Graphics object is scoped so that drawing is finished before the image is
            // encoded.
            juce::Graphics g (image);
            g.setColour (juce::Colours::red);
            g.fillRect (0, 0, width / 2, height);
            g.setColour (juce::Colours::blue);
            // For an odd width the right half gets the extra column: a width of 201 gives 100 red
            // columns and 101 blue ones.
            g.fillRect (width / 2, 0, width - width / 2, height);
        }
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        return OwnedResource (out.getMemoryBlock());
    }

    juce::Image snapshot (juce::Component& c, float scale = 1.0f)
    {
        // scale multiplies the pixel size of the shot, so a 500 x 335 panel at 2.0 gives 1000 x
        // 670.
        return c.createComponentSnapshot (c.getLocalBounds(), true, scale);
    }

    // Declares a 30 x 20 size and fills all of it with a single red rectangle.
    const char* const squareSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\" viewBox=\"0 0 30 20\">"
                                  "<rect width=\"30\" height=\"20\" fill=\"#ff0000\"/></svg>";

    // One record per embedded file, for the whole run: the cache knows a
    // resource by its record's address.
    const EmbeddedResource& productImage (const char* name)
    {
        // std::map values do not move, so each name's record keeps one address for the whole run.
        // A name that is not found leaves a record with null data.
        static std::map<std::string, EmbeddedResource> records;
        auto& record = records[name];
        // The search stops at the first match and is skipped on later calls, once record.data is
        // set.
        for (int i = 0; i < LullspanBinary::namedResourceListSize && record.data == nullptr; ++i)
            if (juce::String (LullspanBinary::originalFilenames[i]) == name)
            {
                int size = 0;
                const auto* data = LullspanBinary::getNamedResource (LullspanBinary::namedResourceList[i], size);
                record = { name, data, size };
            }
        return record;
    }

TEST (SvgCache, EachResourceIsParsedOnceAndEveryImageIsACopy)
{
    Fixture f;
    const OwnedResource square (squareSvg);
    // Both loads share one parse. Only the second passes a colour, which appears as palette entry
    // 0 of its own copy.
    const auto first = f.cache->loadSvg (square.record);
    const auto second = f.cache->loadSvg (square.record, juce::Colour (0xff000000));
    EXPECT_EQ (f.cache->getNumParsed(), 1);
    EXPECT_NE (first.get(), second.get());
    EXPECT_EQ (first->getImageBounds(), juce::Rectangle<int> (0, 0, 30, 20));
    EXPECT_EQ (second->getImageBounds(), first->getImageBounds());

    // Colour 0 means none; opaque black is a colour.
    EXPECT_TRUE (first->getPalette().empty());
    ASSERT_EQ (second->getPalette().count (0), 1u);
    EXPECT_EQ (second->getPalette().at (0).getARGB(), 0xff000000u);

    // A copy under another record address is another entry.
    const OwnedResource copy (squareSvg);
    f.cache->loadSvg (copy.record);
    EXPECT_EQ (f.cache->getNumParsed(), 2);
}

// What is not an SVG document gives an empty drawing, cached like any other.
TEST (SvgCache, UnreadableResourcesGiveAnEmptyImage)
{
    // An empty string, non-XML text, XML with another root element, and a bare declaration.
    const char* const texts[] { "", "not xml at all", "<html><body/></html>", "<?xml version=\"1.0\"?>" };
    for (const auto* text : texts)
    {
        SCOPED_TRACE (text);
        Fixture f;
        const OwnedResource bad (text);
        // Loading twice checks that a failed parse is cached rather than repeated, which keeps the
        // count at 1.
        for (int i = 0; i < 2; ++i)
        {
            const auto image = f.cache->loadSvg (bad.record, juce::Colour (0xff7fcb4b));
            ASSERT_NE (image, nullptr);
            EXPECT_TRUE (image->getImageBounds().isEmpty());
        }
        EXPECT_EQ (f.cache->getNumParsed(), 1);
    }
    Fixture f;
    // A record with null data and size 0 also yields an empty drawing rather than a null pointer.
    const EmbeddedResource nothing { "null.svg", nullptr, 0 };
    EXPECT_TRUE (f.cache->loadSvg (nothing)->getImageBounds().isEmpty());
}

TEST (ImagePanel, AnSvgResourceIsADrawingOfItsDeclaredSize)
{
    // The same document both without and with an XML declaration, the two leading forms the panel
    // recognises as a drawing.
    const char* const svgs[] { squareSvg,
                               "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" "
                               "height=\"20\" viewBox=\"0 0 30 20\"><rect width=\"30\" height=\"20\" fill=\"#ff0000\"/></svg>" };
    for (const auto* text : svgs)
    {
        for (const bool highResolution : { true, false })
        {
            Fixture f;
            const OwnedResource resource (text);
            ImagePanel panel (f.services);
            // The position is set first to check that setImage keeps the top-left corner and
            // changes only the size.
            panel.setTopLeftPosition (7, 9);
            panel.setImage (resource.record, highResolution);
            ASSERT_NE (panel.getSvg(), nullptr);
            EXPECT_EQ (panel.getChildComponent (0), panel.getSvg());
            EXPECT_FALSE (panel.getImage().isValid());
            // The flag is ignored for drawings.
            EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (7, 9, 30, 20));
            EXPECT_TRUE (panel.isHighResolution());
            const auto shot = snapshot (panel);
            // Points (0, 0) and (28, 18) both lie inside the 30 x 20 red rectangle.
            EXPECT_EQ (shot.getPixelAt (0, 0), juce::Colours::red);
            EXPECT_EQ (shot.getPixelAt (28, 18), juce::Colours::red);
        }
    }
}

// A drawing that does not start with "<?" or "<svg" (here a leading
// comment) is still shown as a drawing once the cache knows it.
TEST (ImagePanel, AResourceTheCacheHoldsIsADrawingWhateverItsFirstBytes)
{
    const std::string text = std::string ("<!-- hand-made -->") + squareSvg;
    const OwnedResource resource (text.c_str());

    // With an empty cache, the leading comment stops the panel from treating the bytes as a
    // drawing, and no cache entry is made.
    Fixture unknown;
    ImagePanel plain (unknown.services);
    plain.setImage (resource.record, false);
    EXPECT_EQ (plain.getSvg(), nullptr);
    EXPECT_FALSE (unknown.cache->hasEntry (resource.record));

    Fixture known;
    // Preloading makes the cache entry decide the type. The panel reuses that entry, so the parse
    // count stays at 1.
    known.cache->loadSvg (resource.record);
    ASSERT_TRUE (known.cache->hasEntry (resource.record));
    ImagePanel panel (known.services);
    panel.setImage (resource.record, false);
    ASSERT_NE (panel.getSvg(), nullptr);
    EXPECT_EQ (panel.getBounds().getWidth(), 30);
    EXPECT_EQ (panel.getBounds().getHeight(), 20);
    EXPECT_EQ (known.cache->getNumParsed(), 1);
}

TEST (ImagePanel, RasterImagesAtHalfSizeWhenHighResolution)
{
    struct Case
    {
        int width, height;
        bool highResolution;
        juce::Point<int> size;
    };
    // Half size uses integer division, so 201 x 101 in high resolution gives 100 x 50.
    const Case cases[] { { 200, 100, true, { 100, 50 } },
                         { 200, 100, false, { 200, 100 } },
                         { 201, 101, true, { 100, 50 } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height) + (c.highResolution ? " high" : ""));
        Fixture f;
        const auto resource = png (c.width, c.height);
        ImagePanel panel (f.services);
        panel.setImage (resource.record, c.highResolution);
        EXPECT_EQ (panel.getSvg(), nullptr);
        EXPECT_EQ (panel.getWidth(), c.size.x);
        EXPECT_EQ (panel.getHeight(), c.size.y);
        EXPECT_EQ (panel.isHighResolution(), c.highResolution);

        // The whole image fits the panel: red left, blue right.
        const auto shot = snapshot (panel);
        // The sample points at a quarter and three quarters of the width sit well inside each
        // half. The check two pixels in from the far corner shows the image reaches the panel's
        // edge.
        EXPECT_EQ (shot.getPixelAt (c.size.x / 4, c.size.y / 2), juce::Colours::red);
        EXPECT_EQ (shot.getPixelAt (c.size.x * 3 / 4, c.size.y / 2), juce::Colours::blue);
        EXPECT_EQ (shot.getPixelAt (c.size.x - 2, c.size.y - 2), juce::Colours::blue);
    }
}

TEST (ImagePanel, AnUndecodableRasterShowsNothing)
{
    Fixture f;
    // Text that starts like an image header but cannot be decoded.
    const OwnedResource garbage ("GIF89a but not really an image");
    ImagePanel panel (f.services);
    panel.setBounds (3, 4, 50, 60);
    panel.setImage (garbage.record, true);
    EXPECT_FALSE (panel.getImage().isValid());
    // A failed decode keeps the position but shrinks the panel to zero size.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (3, 4, 0, 0));
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    // Painting onto a cleared 10 x 10 image must leave it transparent.
    panel.paint (g);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
}

// A click anywhere on the splash, whatever the button, hides it; its drawing
// lets the clicks through to it.
TEST (Splash, AClickAnywhereHidesIt)
{
    Fixture f;
    const auto& resource = productImage ("splash.svg");
    ASSERT_NE (resource.data, nullptr);
    // Points near the top-left corner, the centre and the bottom-right corner of the 500 x 335
    // splash.
    for (const juce::Point<float> at : { juce::Point<float> { 1, 1 }, { 250, 167 }, { 499, 334 } })
    {
        // A new splash is made for each point because a click hides it.
        Splash splash (f.services);
        splash.setImage (resource, true);
        ASSERT_EQ (splash.getBounds(), juce::Rectangle<int> (0, 0, 500, 335));
        splash.setVisible (true);
        // The hit test returns the splash itself rather than its drawing child, which shows the
        // drawing does not take the clicks.
        EXPECT_EQ (splash.getComponentAt (at.roundToInt()), &splash);
        splash.mouseUp (eventAt (splash, at, mouseSource(), juce::ModifierKeys::rightButtonModifier));
        EXPECT_FALSE (splash.isVisible());
    }
}

// The main screen's background and the help screen as the panel shows them.
TEST (ImagePanel, BackgroundAndSplashSnapshots)
{
    Fixture f;
    const auto dir = juce::File (LULLSPAN_SNAPSHOT_DIR).getChildFile ("screens");
    ASSERT_TRUE (dir.createDirectory());
    for (const auto* name : { "background.svg", "splash.svg" })
    {
        const auto& resource = productImage (name);
        ImagePanel panel (f.services);
        panel.setImage (resource, true);
        // Both embedded drawings declare a size of 500 x 335.
        ASSERT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 500, 335)) << name;
        for (const float scale : { 1.0f, 2.0f })
        {
            const auto shot = snapshot (panel, scale);
            // Both are opaque pictures.
            EXPECT_EQ (shot.getPixelAt (shot.getWidth() / 2, shot.getHeight() - 2).getAlpha(), 255) << name;
            const auto file = dir.getChildFile (juce::String (name).upToFirstOccurrenceOf (".", false, false) + "_panel@"
                                                + juce::String ((int) scale) + "x.png");
            // juce::FileOutputStream appends to an existing file, so the old file is deleted first
            // to avoid writing after its contents.
            file.deleteFile();
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (shot, out));
        }
    }
}
} // namespace
} // namespace lullspan::test::ImagePanelTest
