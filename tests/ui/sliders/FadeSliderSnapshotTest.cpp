#include "ui/sliders/FadeSliderGeometry.h"
#include "ui/sliders/FadeSliderTestSupport.h"
#include "ui/support/Snapshots.h"

#include <gtest/gtest.h>

// Both fade sliders at 0, 0.5 and 1, with and without the progress line,
// rendered at 100 % and 200 % and probed at the ramp corner, the strip and
// the line.

namespace lullspan::FadeSliderSnapshotTest
{
namespace
{
using test::pixelAt;

const juce::Colour back (0xff2a2a2e), fade (0xff4a7a30), line (0xffffffff);

bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) <= 6 && std::abs (a.getGreen() - b.getGreen()) <= 6
           && std::abs (a.getBlue() - b.getBlue()) <= 6 && std::abs (a.getAlpha() - b.getAlpha()) <= 6;
}

TEST (FadeSliderSnapshot, RampHandleAndProgressLine)
{
    for (bool ascending : { true, false })
        for (int index : { 0, 5, 10 })
            for (bool running : { false, true })
            {
                test::FadeSliderFixture f (ascending);
                AttributeList style;
                style.set (FadeSliderControl::BACK, back);
                style.set (FadeSliderControl::FADE_LINE, line);
                style.set (FadeSliderControl::HANDLE, SvgPalette { { 1, juce::Colour (0xff7fcb4b) }, { 7, juce::Colour (0xffe8e8e8) } });
                f.slider->replaceLists ({ style });
                f.slider->fadeColour = fade;
                f.slider->fadeColourHighlighted = juce::Colour (0xff7fcb4b);
                f.setIndex (index);
                f.fadeOn.setValue (ascending);
                f.amount = running ? 0.5f : 0.0f;

                const float hx = f.slider->getHandleX();
                const auto lineX = FadeSliderGeometry::progressLineX (191, 29, hx, ascending, ascending, 0.5f);
                const auto name = juce::String ("fade-") + (ascending ? "in" : "out") + "-" + juce::String (index * 10)
                                  + (running ? "-progress" : "");
                for (float scale : { 1.0f, 2.0f })
                {
                    const auto image = test::saveSnapshot (*f.slider, scale, name);
                    const auto at = [&] (float x, float y) { return pixelAt (image, scale, x, y); };
                    // Outside the strip nothing is drawn.
                    EXPECT_EQ (at (2.0f, 2.0f).getAlpha(), 0) << name;
                    // The ramp's full-level corner is at the handle: along the top
                    // edge the fade starts there, the strip shows before it.
                    const float side = ascending ? 1.0f : -1.0f;
                    if ((ascending && hx + 12.0f < 185.0f) || (! ascending && hx - 12.0f > 6.0f))
                    {
                        EXPECT_TRUE (near (at (hx + side * 12.0f, 8.5f), fade)) << name << " @" << scale;
                    }
                    if ((ascending && hx - 14.0f > 6.0f) || (! ascending && hx + 14.0f < 185.0f))
                    {
                        EXPECT_TRUE (near (at (hx - side * 14.0f, 8.5f), back)) << name << " @" << scale;
                    }
                    // The full-level end of the strip is always in the ramp.
                    EXPECT_TRUE (near (at (ascending ? 183.0f : 8.0f, 19.5f), fade)) << name << " @" << scale;
                    // The line, one pixel wide, only while this slider's fade runs.
                    if (lineX.has_value() && *lineX > 8 && *lineX < 182)
                    {
                        EXPECT_EQ (near (at ((float) *lineX + 0.25f, 19.5f), line), running) << name << " @" << scale;
                        EXPECT_FALSE (near (at ((float) *lineX + 1.5f, 19.5f), line)) << name << " @" << scale;
                    }
                }
            }
}
} // namespace
} // namespace lullspan::FadeSliderSnapshotTest
