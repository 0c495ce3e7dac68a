/*
 * Builds a control holding a panel background and a wrapped text with two links, hovers the second
 * link through synthetic mouse events, and saves snapshots at 100 % and 200 % scale. The
 * rectangles each run gets from getRunRegions are then searched in the image for the colour that
 * run should show. The first link must show the normal link colour and every line of the second
 * the hover colour. The first run must show the plain colour, and a point inside the border the
 * panel colour.
 */
#include "ui/controls/RegionClickControl.h"
#include "ui/elements/BackgroundElement.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/Snapshots.h"
#include "ui/support/SyntheticMouse.h"
#include "ui/text/LinkRegionClickHandler.h"
#include "ui/text/TextElement.h"

#include <gtest/gtest.h>

// A wrapped text with two links, the second hovered, at 100 % and 200 %.

namespace lullspan::TextSnapshotTest
{
namespace
{
using Kind = TextElementKindAttributes;

// Kept apart, so that each rectangle's check can tell the looks from one another.
const juce::Colour panel (0xff202024), plain (0xffd8d8d8), link (0xff5a9cf0), linkHover (0xffffc040);

// The hover entry underlines the link as well as changing its colour; the normal entry does not.
AttributeList kindList (juce::Colour colour, bool underlined)
{
    AttributeList list;
    list.set (Kind::KIND_COLOUR, colour);
    list.set (Kind::KIND_FONT, std::optional<juce::Font> (juce::Font (14.0f).withStyle (underlined ? juce::Font::underlined : 0)));
    return list;
}

// Compares red, green and blue only, so a pixel's alpha does not count.
bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Whether the rectangle holds a pixel close to the colour.
bool holds (const juce::Image& image, juce::Rectangle<int> r, float scale, juce::Colour colour)
{
    // Region rectangles are in unscaled pixels: scaling and taking the smallest integer container
    // covers every image pixel the rectangle touches, and the intersection keeps the scan inside
    // the image.
    const auto s = (r.toFloat() * scale).getSmallestIntegerContainer().getIntersection (image.getBounds());
    for (int y = s.getY(); y < s.getBottom(); ++y)
        for (int x = s.getX(); x < s.getRight(); ++x)
            if (near (image.getPixelAt (x, y), colour, 12))
                return true;
    return false;
}

TEST (TextSnapshot, AWrappedTextWithAHoveredLink)
{
    test::EditorTestServices services;
    services.getStyles().setSet ("bodyTextKinds", { kindList (link, false), kindList (linkHover, true) });
    test::StandInWindow window;
    RegionClickControl control (services, {});
    auto* back = new BackgroundElement (services, {});
    AttributeList backStyle;
    backStyle.set (BackgroundElement::NORMAL, panel);
    back->replaceLists ({ backStyle });
    auto* text = new TextElement (services, {});
    AttributeList style;
    style.set (TextElementAttributes::FONT, std::optional<juce::Font> (juce::Font (14.0f)));
    style.set (TextElementAttributes::COLOUR, plain);
    style.set (TextElementAttributes::BORDERS, juce::BorderSize<float> (6, 8, 6, 8));
    style.set (TextElementAttributes::JUSTIFICATION, juce::Justification (9));
    text->replaceLists ({ style });
    text->setKindStyle ("link", StyleWrapper (&BaseStyles::bodyTextKinds));
    // Runs: 0 "Read the ", 1 the first link, 2 the text between, 3 the second link, 4 " any
    // time.".
    text->setText ("Read the [user guide|link|guide] for the details, or visit [our web site with the latest news|link|site] "
                   "any time.");
    control.addElement (0, back);
    control.addElement (1, text);
    control.setBounds (0, 0, 230, 80);
    window.addAndMakeVisible (control);
    // No callback, since this test covers hover and not clicks.
    control.setRegionClickHandler (std::make_unique<LinkRegionClickHandler> (*text, nullptr));

    text->prepareLayout();
    const auto firstLink = text->getRunRegions()[1];
    const auto secondLink = text->getRunRegions()[3];
    ASSERT_FALSE (firstLink.empty());
    ASSERT_GE (secondLink.size(), 2u); // it wraps
    const auto pen = test::penSource();
    const auto p = secondLink.front().getCentre().toFloat();
    control.mouseEnter (test::eventAt (control, p, pen));
    control.mouseMove (test::eventAt (control, p, pen));
    // The pointer sits on the first line of the second link, so region 3 is active and every line
    // of that run takes the hover entry.
    ASSERT_EQ (control.getActiveRegion(), std::optional<int> (3));

    for (float scale : { 1.0f, 2.0f })
    {
        const auto image = test::saveSnapshot (control, scale, "text-hovered-link");
        EXPECT_TRUE (holds (image, firstLink.front(), scale, link)) << scale;
        EXPECT_FALSE (holds (image, firstLink.front(), scale, linkHover)) << scale;
        for (const auto& r : secondLink)
        {
            EXPECT_TRUE (holds (image, r, scale, linkHover)) << scale << " " << r.toString();
            EXPECT_FALSE (holds (image, r, scale, link)) << scale << " " << r.toString();
        }
        EXPECT_TRUE (holds (image, text->getRunRegions()[0].front(), scale, plain)) << scale;
        // Point (3, 3) lies inside the 6 pixel top and 8 pixel left border, where only the panel
        // shows.
        EXPECT_TRUE (near (test::pixelAt (image, scale, 3.0f, 3.0f), panel, 2)) << scale;
    }
}
} // namespace
} // namespace lullspan::TextSnapshotTest
