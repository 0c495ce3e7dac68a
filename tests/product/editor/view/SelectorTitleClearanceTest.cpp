#include <gtest/gtest.h>

#include "product/editor/view/MainViewFixture.h"
#include "ui/support/Snapshots.h"

namespace lullspan::test::SelectorTitleClearanceTest
{
namespace
{
    // The pixels of the screen drawn at the scale that change when the
    // component is hidden: what it puts on the picture.
    std::vector<bool> footprint (juce::Component& screen, juce::Component& part, float scale)
    {
        const auto shown = screen.createComponentSnapshot (screen.getLocalBounds(), true, scale);
        part.setVisible (false);
        const auto hidden = screen.createComponentSnapshot (screen.getLocalBounds(), true, scale);
        part.setVisible (true);
        std::vector<bool> mask ((size_t) (shown.getWidth() * shown.getHeight()));
        for (int y = 0; y < shown.getHeight(); ++y)
            for (int x = 0; x < shown.getWidth(); ++x)
                mask[(size_t) (y * shown.getWidth() + x)] = shown.getPixelAt (x, y) != hidden.getPixelAt (x, y);
        return mask;
    }

    LabelElement* titleLabel (juce::Component& screen, const juce::String& text)
    {
        for (auto* child : screen.getChildren())
            if (auto* label = dynamic_cast<LabelElement*> (child); label != nullptr && label->getText() == text)
                return label;
        return nullptr;
    }

// A selector's title lies over the top of its row: no pixel of the title is
// also a pixel of the row, with the item under the title selected (its body
// shown) and at every zoom.
TEST (SelectorTitleClearance, TitlesSitClearOfTheirRowsAtEveryZoom)
{
    MainViewFixture f;
    const StateUpdateContext host (StateUpdateContext::messageKind);
    f.state().loopLength.setIndex (4, host); // "1/2", under "Loop"
    f.state().mode.setIndex (1, host);       // "2x", under "Mode"
    f.build();

    struct Case
    {
        const char* title;
        ValueAdapter& adapter;
    };
    const Case cases[] = { { "Loop", f.state().loopLength }, { "Mode", f.state().mode } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        auto* title = titleLabel (*f.screen, c.title);
        ASSERT_NE (title, nullptr);
        juce::Component* row = nullptr;
        for (auto* control : f.controlsOn (c.adapter))
            if (dynamic_cast<CompositeControl*> (control) != nullptr)
                row = control;
        ASSERT_NE (row, nullptr);
        ASSERT_TRUE (title->getBounds().intersects (row->getBounds())); // they do share space

        for (const float scale : { 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f })
        {
            SCOPED_TRACE (scale);
            const auto ofTitle = footprint (*f.screen, *title, scale);
            const auto ofRow = footprint (*f.screen, *row, scale);
            int titlePixels = 0, shared = 0;
            for (size_t i = 0; i < ofTitle.size(); ++i)
            {
                titlePixels += ofTitle[i] ? 1 : 0;
                shared += ofTitle[i] && ofRow[i] ? 1 : 0;
            }
            EXPECT_GT (titlePixels, 20);
            EXPECT_EQ (shared, 0);
        }
    }

    // To look at: both selectors at 100 % and 200 %.
    for (const float scale : { 1.0f, 2.0f })
        saveSnapshot (*f.screen, scale, "selector_titles", "editor");
}
} // namespace
} // namespace lullspan::test::SelectorTitleClearanceTest
