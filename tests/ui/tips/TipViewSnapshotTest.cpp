/*
 * Drives a TipView through a fixture that fills it with a background, a text and a fade at each
 * end, and that replaces its clock with a value the test sets. Posting a Message event and
 * delivering it shows a tip. A tip that fits leaves the layout at position -1, and a longer one
 * starts it at 0. For the long tip the test moves the clock to three points and calls step at
 * each. It then checks that the scroll offset keeps falling, that fully shown fades cover the edge
 * columns, and that text stays visible in the middle, at two scales.
 */
#include "core/events/Event.h"
#include "ui/elements/BackgroundElement.h"
#include "ui/elements/GradientElement.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/Snapshots.h"
#include "ui/text/TextElement.h"
#include "ui/tips/TipView.h"
#include "ui/tips/TipViewLayout.h"

#include <gtest/gtest.h>

// The tip strip with a text that fits, and with one that scrolls, at three
// points of the scroll cycle, at 100 % and 200 %.

namespace lullspan::TipViewSnapshotTest
{
namespace
{
using Names = TipViewLayoutElementNames;
const juce::Colour strip (0xff1c1c20), textColour (0xffe8e8e8);

struct Strip
{
    test::EditorTestServices services;
    // The fake clock in milliseconds, read by the layout through setClock; the test moves it by
    // hand.
    juce::int64 now = 50000;
    TipView view { services, StyleWrapper {} };

    Strip()
    {
        view.getTipLayout().setClock ([this] { return now; });
        auto* back = new BackgroundElement (services, {});
        AttributeList backStyle;
        backStyle.set (BackgroundElement::NORMAL, strip);
        back->replaceLists ({ backStyle });
        auto* text = new TextElement (services, {});
        AttributeList textStyle;
        textStyle.set (TextElementAttributes::FONT, std::optional<juce::Font> (juce::Font (13.0f)));
        textStyle.set (TextElementAttributes::COLOUR, textColour);
        textStyle.set (TextElementAttributes::BORDERS, juce::BorderSize<float> (2, 4, 2, 4));
        text->replaceLists ({ textStyle });
        AttributeList fade;
        fade.set (GradientElement::A, strip);
        // Each fade runs from the opaque strip colour to the same colour fully transparent.
        fade.set (GradientElement::B, strip.withAlpha ((juce::uint8) 0));
        auto* left = new GradientElement (services, GradientElement::toRight(), {});
        auto* right = new GradientElement (services, GradientElement::toLeft(), {});
        left->replaceLists ({ fade });
        right->replaceLists ({ fade });
        view.addElement (juce::Identifier (Names::BACK_ELEMENT), back);
        view.addElement (juce::Identifier (Names::TEXT_ELEMENT), text);
        view.addElement (juce::Identifier (Names::LEFT_GRADIENT_ELEMENT), left);
        view.addElement (juce::Identifier (Names::RIGHT_GRADIENT_ELEMENT), right);
        // 220 by 20 pixels; the long tip below is wider than this and must scroll.
        view.setBounds (0, 0, 220, 20);
        AttributeList style;
        style.set (TipViewAttributes::MILLISECONDS_PER_PIXEL, 18);
        style.set (TipViewAttributes::SCROLL_DELAY, 1500);
        style.set (TipViewAttributes::BLEND_WIDTH, 15);
        style.set (TipViewAttributes::JUSTIFICATION, juce::Justification (33));
        view.replaceLists ({ style });
    }

    void show (const juce::String& tip)
    {
        // Events are delivered at once, so the view holds the tip before show returns.
        services.getEventFactory().post (StringEvent (EventId::Message, tip));
        services.deliverEvents();
    }
};

// The share of the column's pixels that are close to the text colour.
int brightPixels (const juce::Image& image, int x)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        count += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
    return count;
}

TEST (TipViewSnapshot, FittingAndScrollingTexts)
{
    for (float scale : { 1.0f, 2.0f })
    {
        // A fresh strip for each scale, so the clock and the scroll state start over.
        Strip s;
        s.show ("Mix: dry and wet signal");
        ASSERT_EQ (s.view.getTipLayout().getPosition(), -1);
        const auto fits = test::saveSnapshot (s.view, scale, "tip-fitting");
        const int textWidth = s.view.findElement (juce::Identifier (Names::TEXT_ELEMENT))->getWidth();
        EXPECT_EQ (test::pixelAt (fits, scale, (float) textWidth + 4.0f, 10.0f).getAlpha(), 0); // no strip beyond the text
        EXPECT_EQ (test::pixelAt (fits, scale, 1.0f, 1.0f), strip);                              // no fade over the start

        s.show ("Loop Length: how long one cycle of the slowed-down playback lasts, from a sixteenth to eight bars");
        auto& layout = s.view.getTipLayout();
        ASSERT_EQ (layout.getPosition(), 0);
        const juce::int64 t0 = s.now;
        // 1500 is SCROLL_DELAY and 270 is BLEND_WIDTH 15 times MILLISECONDS_PER_PIXEL 18; the
        // middle point adds 40 pixels at 18 ms each, and the end point adds the whole overflow at
        // 18 ms each, another 270 and 100 more.
        const struct
        {
            const char* name;
            juce::int64 at;
        } points[] = { { "tip-scroll-start", 10 }, { "tip-scroll-middle", 1500 + 270 + 270 + 18 * 40 },
                       { "tip-scroll-end", 1500 + 270 + 270 + 18 * layout.getOverflow() + 270 + 100 } };
        // Starts at 1, so the first point passes as long as its offset is 0 or less.
        int previousScroll = 1;
        for (const auto& p : points)
        {
            s.now = t0 + p.at;
            // step reads the fake clock, so it must follow the change to now.
            layout.step();
            const auto state = layout.getScrollState();
            EXPECT_LT (state.scrollX, previousScroll) << p.name;
            previousScroll = state.scrollX;
            const auto image = test::saveSnapshot (s.view, scale, p.name);
            // Under a fully shown fade the edge column is the strip's colour.
            if (state.leftBlend == 15)
            {
                EXPECT_EQ (brightPixels (image, 0), 0) << p.name;
            }
            if (state.rightBlend == 15)
            {
                EXPECT_EQ (brightPixels (image, image.getWidth() - 1), 0) << p.name;
            }
            // Some text is visible in the middle of the strip.
            int bright = 0;
            // Only the middle half of the columns is counted, away from both fades.
            for (int x = image.getWidth() / 4; x < image.getWidth() * 3 / 4; ++x)
                bright += brightPixels (image, x);
            EXPECT_GT (bright, 10) << p.name;
        }
        // By the end the text has moved by its whole overflow, so its offset is minus the
        // overflow.
        EXPECT_EQ (previousScroll, -layout.getOverflow());
    }
}
} // namespace
} // namespace lullspan::TipViewSnapshotTest
