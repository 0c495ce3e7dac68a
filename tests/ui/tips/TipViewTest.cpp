/*
 * Tests the tip strip built from a TipView and its TipViewLayout. Tips are posted as message
 * events to the services' queue and take effect only when the queue is drained. The layout then
 * either places a text that fits by the style's justification, or runs a timed cycle of pauses,
 * fades and scrolling for a text that overflows. TipFixture builds the four named elements that
 * the layout moves and gives the layout its own clock, so stepAt sets `now` and then steps, making
 * each scroll state exact. The tests check the cycle's segment ends, how it wraps when the clock
 * jumps, empty and huge timings, and the order in which the view and its queue may be destroyed.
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

namespace lullspan::TipViewTest
{
namespace
{
using TV = TipViewAttributes;
using Names = TipViewLayoutElementNames;
using State = TipViewLayout::ScrollState;

// The strip colour fills the background and is the opaque end of both fades; the text colour only
// needs to differ from it.
const juce::Colour strip (0xff202024), textColour (0xfff0f0f0);

// The style the layout reads: 18 ms per scrolled pixel, a 1500 ms pause at each end and fades 15
// px wide. These three numbers give every segment end checked below.
AttributeList productStyle()
{
    AttributeList list;
    list.set (TV::MILLISECONDS_PER_PIXEL, 18);
    list.set (TV::SCROLL_DELAY, 1500);
    list.set (TV::BLEND_WIDTH, 15);
    // Justification 33 is left plus vertically centred in JUCE's flags, the case the fit test
    // expects first.
    list.set (TV::JUSTIFICATION, juce::Justification (33));
    return list;
}

// A tip view as the main screen builds it, on a clock the test moves.
struct TipFixture
{
    test::EditorTestServices services;
    std::unique_ptr<TipView> view;
    TextElement* text = nullptr;
    // The fake clock starts well above zero, so the tests can step it backwards without going
    // negative.
    juce::int64 now = 100000;

    explicit TipFixture (AttributeList style = productStyle(), int width = 200)
    {
        view = std::make_unique<TipView> (services, StyleWrapper {});
        // The layout reads time only through this lambda, so a step sees whatever `now` the test
        // last set. The lambda captures the fixture, which owns the view, so it cannot outlive it.
        view->getTipLayout().setClock ([this] { return now; });

        auto* back = new BackgroundElement (services, {});
        AttributeList backStyle;
        backStyle.set (BackgroundElement::NORMAL, strip);
        back->replaceLists ({ backStyle });

        text = new TextElement (services, {});
        AttributeList textStyle;
        textStyle.set (TextElementAttributes::FONT, std::optional<juce::Font> (juce::Font (14.0f)));
        textStyle.set (TextElementAttributes::COLOUR, textColour);
        textStyle.set (TextElementAttributes::JUSTIFICATION, juce::Justification (33));
        text->replaceLists ({ textStyle });

        AttributeList fade;
        fade.set (GradientElement::A, strip);
        // The same colour with alpha 0, so each fade runs from the strip colour to transparent
        // over the text.
        fade.set (GradientElement::B, strip.withAlpha ((juce::uint8) 0));
        auto* left = new GradientElement (services, GradientElement::toRight(), {});
        auto* right = new GradientElement (services, GradientElement::toLeft(), {});
        left->replaceLists ({ fade });
        right->replaceLists ({ fade });

        // The elements are registered under the layout's names, because the layout finds and moves
        // them by name.
        view->addElement (juce::Identifier (Names::BACK_ELEMENT), back);
        view->addElement (juce::Identifier (Names::TEXT_ELEMENT), text);
        view->addElement (juce::Identifier (Names::LEFT_GRADIENT_ELEMENT), left);
        view->addElement (juce::Identifier (Names::RIGHT_GRADIENT_ELEMENT), right);
        view->setBounds (0, 0, width, 20);
        // The style goes in last, after the size and the elements exist, so the layout's first
        // pass has everything it reads.
        view->replaceLists ({ style });
    }

    void tip (const juce::String& t) { services.getEventFactory().post (StringEvent (EventId::Message, t)); }
    void drain() { services.deliverEvents(); }
    TipViewLayout& layout() { return view->getTipLayout(); }
    juce::Rectangle<int> boundsOf (const char* name)
    {
        return view->findElement (juce::Identifier (name))->getBounds();
    }

    // Shows a text exactly `overflow` pixels wider than the view.
    void showOverflowing (const juce::String& t, int overflow)
    {
        text->setText (t);
        // The text is set first so its preferred width is known. The view is then made narrower
        // than that width by exactly `overflow`, and the layout reports that difference as
        // getOverflow.
        const int tw = text->getPreferredSize()->x;
        view->setSize (tw - overflow, 20);
        tip (t);
        drain();
    }

    // Moves the clock before stepping, because step reads the time through the lambda set in the
    // constructor.
    State stepAt (juce::int64 t)
    {
        now = t;
        layout().step();
        return layout().getScrollState();
    }
};

TEST (TipView, ShowsTheLatestTipOncePerDrain)
{
    TipFixture f;
    // The count for stage 1 is read again after the first drain, so this first reading only sets a
    // starting value.
    int stageRuns = f.text->getStageRunCount (1);
    f.tip ("first");
    f.tip ("second");
    EXPECT_EQ (f.view->getShownText(), ""); // nothing before the drain
    f.drain();
    // Two posts before one drain leave only the later tip shown.
    EXPECT_EQ (f.view->getShownText(), "second");
    EXPECT_EQ (f.text->getText(), "second");
    EXPECT_TRUE (f.view->isVisible());

    f.text->prepareLayout();
    stageRuns = f.text->getStageRunCount (1);
    // A repeated tip must not redo the text element's stage 1, so its run count stays equal across
    // a second prepareLayout.
    f.tip ("second"); // the same tip again changes nothing
    f.drain();
    f.text->prepareLayout();
    EXPECT_EQ (f.text->getStageRunCount (1), stageRuns);

    f.drain(); // no tip since: nothing
    EXPECT_EQ (f.view->getShownText(), "second");

    // An empty tip hides the strip, and the next non-empty tip shows it again.
    f.tip ("");
    f.drain();
    EXPECT_FALSE (f.view->isVisible());
    f.tip ("back");
    f.drain();
    EXPECT_TRUE (f.view->isVisible());

    f.tip ("one\ntwo\r\nthree\rfour");
    f.drain();
    // Each \r and \n becomes one space, so "\r\n" gives two spaces. The shown text keeps the tip
    // as it was posted.
    EXPECT_EQ (f.text->getText(), "one two  three four");
    EXPECT_EQ (f.view->getShownText(), "one\ntwo\r\nthree\rfour");
}

TEST (TipView, ATextThatFitsIsPlacedByTheJustificationWithTheFadesOutOfView)
{
    TipFixture f;
    f.tip ("Fits");
    f.drain();
    const auto size = *f.text->getPreferredSize();
    // A position of -1 means the layout runs no cycle, because the text fits.
    EXPECT_EQ (f.layout().getPosition(), -1);
    const juce::Rectangle<int> expected (0, (20 - size.y) / 2, size.x, size.y); // left, vertically centred
    EXPECT_EQ (f.boundsOf (Names::TEXT_ELEMENT), expected);
    EXPECT_EQ (f.boundsOf (Names::BACK_ELEMENT), expected);
    // The left fade ends at x 0 and the right one starts at the view's width, so neither covers
    // the text.
    EXPECT_EQ (f.boundsOf (Names::LEFT_GRADIENT_ELEMENT).getRight(), 0);
    EXPECT_EQ (f.boundsOf (Names::RIGHT_GRADIENT_ELEMENT).getX(), 200);

    // Centred (36) and right (34) as well.
    for (int flags : { 36, 34 })
    {
        auto style = productStyle();
        style.set (TV::JUSTIFICATION, juce::Justification (flags));
        f.view->replaceLists ({ style });
        // For a 200 px view, centred gives (200 - w) / 2 and right gives 200 - w.
        const int x = flags == 36 ? (200 - size.x) / 2 : 200 - size.x;
        EXPECT_EQ (f.boundsOf (Names::TEXT_ELEMENT).getX(), x) << flags;
    }
    // The timer period follows MILLISECONDS_PER_PIXEL, one tick per scrolled pixel.
    EXPECT_EQ (f.layout().getTimerPeriod(), 18); // the style's speed restarted the timer
}

TEST (TipView, AOnePixelOverflowScrollsOnePixelThroughTheSegments)
{
    TipFixture f;
    f.showOverflowing ("A tip a little too long for the strip", 1);
    auto& layout = f.layout();
    EXPECT_EQ (layout.getOverflow(), 1);
    EXPECT_EQ (layout.getPosition(), 0);

    // These ends come from 1500 start pause, +270 (15 px × 18 ms) left fade in, +270 for another
    // 15 px, +18 for the one-pixel scroll, +270 right fade out, +1500 end pause, for a total of
    // 3828.
    const juce::int64 ends[] = { 1500, 1770, 2040, 2058, 2328, 3828 };
    ASSERT_EQ (layout.getSegments().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ (layout.getSegments()[i].end, ends[i]) << i;
    EXPECT_EQ (layout.getCycleLength(), 3828);

    const juce::int64 t0 = f.now;
    // Times are offsets from t0. Each row gives the expected scrollX, left fade width and right
    // fade width after a step at that time.
    const struct
    {
        juce::int64 at;
        State state;
    } steps[] = {
        { 0, { 0, 0, 15 } },        // (no step: the clock did not move)
        { 1, { 0, 0, 15 } },        // pause at the start
        { 1500, { 0, 1, 15 } },     // the left fade comes in
        { 1500 + 18 * 7, { 0, 8, 15 } },
        { 1770, { 0, 15, 15 } },    // both fades
        { 2040, { -1, 15, 15 } },   // the scroll: one pixel
        { 2057, { -1, 15, 15 } },
        { 2058, { -1, 15, 15 } },   // the right fade goes out
        { 2058 + 18 * 5, { -1, 15, 10 } },
        { 2328, { -1, 15, 0 } },    // pause at the end
        { 3827, { -1, 15, 0 } },
        { 3828, { 0, 0, 15 } },     // over again
        { 3828 + 1500, { 0, 1, 15 } },
    };
    for (const auto& s : steps)
    {
        const auto state = f.stepAt (t0 + s.at);
        EXPECT_EQ (state.scrollX, s.state.scrollX) << s.at;
        EXPECT_EQ (state.leftBlend, s.state.leftBlend) << s.at;
        EXPECT_EQ (state.rightBlend, s.state.rightBlend) << s.at;
        // The text's x is the scroll offset. The 15 px left fade sits at leftBlend - 15, so
        // leftBlend of it shows. The right fade starts rightBlend px in from the right edge.
        EXPECT_EQ (f.boundsOf (Names::TEXT_ELEMENT).getX(), s.state.scrollX) << s.at;
        EXPECT_EQ (f.boundsOf (Names::LEFT_GRADIENT_ELEMENT).getX(), s.state.leftBlend - 15) << s.at;
        EXPECT_EQ (f.boundsOf (Names::RIGHT_GRADIENT_ELEMENT).getX(), f.view->getWidth() - s.state.rightBlend) << s.at;
    }

    // A new tip restarts the cycle.
    f.stepAt (t0 + 3828 + 1900);
    f.tip ("Another tip that is a good deal too long for this strip to show whole");
    f.drain();
    EXPECT_EQ (layout.getPosition(), 0);
    EXPECT_EQ (layout.getScrollState(), (State { 0, 0, 15 }));
}

TEST (TipView, AClockStepBackStaysInsideTheCycle)
{
    TipFixture f;
    f.showOverflowing ("A tip a little too long for the strip", 40);
    const auto cycle = f.layout().getCycleLength();
    const juce::int64 t0 = f.now;
    // The times jump forward, back, back by many whole cycles and to a huge negative value. In
    // each case the position must still fall in [0, cycle), so the wrap has to handle negative
    // differences.
    for (juce::int64 t : { t0 + 2100, t0 - 5000, t0 - 5000 - 7 * cycle - 1, t0 + 900, std::numeric_limits<juce::int64>::min() / 4 })
    {
        f.stepAt (t);
        EXPECT_GE (f.layout().getPosition(), 0) << t;
        EXPECT_LT (f.layout().getPosition(), cycle) << t;
    }
}

TEST (TipView, CyclesWithoutLengthDoNotScroll)
{
    const struct
    {
        int delay, perPixel;
        juce::int64 cycle;
        bool scrolls;
    } cases[] = {
        { 0, 0, 0, false },
        { 1500, 0, 3000, true }, // only the pauses have length
        { 0, 18, 18 * (15 + 15 + 10 + 15), true },
        { -100, -3, 0, false },  // negative lengths give empty segments
    };
    for (const auto& c : cases)
    {
        auto style = productStyle();
        style.set (TV::SCROLL_DELAY, c.delay);
        style.set (TV::MILLISECONDS_PER_PIXEL, c.perPixel);
        TipFixture f (style);
        f.showOverflowing ("A tip a little too long for the strip", 10);
        EXPECT_EQ (f.layout().getCycleLength(), c.cycle) << c.delay << "/" << c.perPixel;
        // A position of -1 marks a cycle that does not scroll. It must match whether the cycle has
        // any length.
        EXPECT_EQ (f.layout().getPosition() >= 0, c.scrolls) << c.delay << "/" << c.perPixel;
        // Sixteen steps of 250 ms cover 4000 ms. This is enough to pass through a whole cycle in
        // each case where one exists.
        for (juce::int64 t = 0; t < 4000; t += 250)
            f.stepAt (f.now + 250);
        EXPECT_LE (f.layout().getScrollState().rightBlend, 15);
    }

    // A huge overflow and speed: the sums do not overflow.
    auto style = productStyle();
    // Both at INT_MAX with a 150 px overflow: the segment sums must stay positive, and the last
    // segment must end at the cycle length.
    style.set (TV::MILLISECONDS_PER_PIXEL, std::numeric_limits<int>::max());
    style.set (TV::SCROLL_DELAY, std::numeric_limits<int>::max());
    TipFixture f (style);
    f.showOverflowing ("A tip a little too long for the strip", 150);
    EXPECT_GT (f.layout().getCycleLength(), 0);
    EXPECT_EQ (f.layout().getSegments().back().end, f.layout().getCycleLength());
    f.stepAt (f.now + 5);
    // Five milliseconds into a pause of INT_MAX ms still gives the start state.
    EXPECT_EQ (f.layout().getScrollState(), (State { 0, 0, 15 }));
}

TEST (TipView, TheViewAndItsQueueMayGoInEitherOrder)
{
    // The view first: later drains do not reach it.
    {
        TipFixture f;
        // A second view on the same services receives the same message events, which shows that
        // the queue still runs after the first view is gone.
        TipView other (f.services, StyleWrapper {});
        other.addElement (juce::Identifier (Names::TEXT_ELEMENT), new TextElement (f.services, {}));
        f.view.reset(); // a dead view called by the queue would show under ASan
        f.tip ("after the view");
        f.drain();
        EXPECT_EQ (other.getShownText(), "after the view"); // the remaining view's task still runs
    }

    // The queue first: the view's destructor does not touch it.
    {
        TipFixture f;
        auto queue = std::make_unique<TaskQueue> (16);
        // The Message domain now points at this queue, so the view created next posts its work
        // there instead of to the services' own queue.
        f.services.getProvider().addServiceRef (ServiceDomain::Message, *queue); // replaces "TaskQueue"
        auto view = std::make_unique<TipView> (f.services, StyleWrapper {});
        auto* text = new TextElement (f.services, {});
        view->addElement (juce::Identifier (Names::TEXT_ELEMENT), text);

        f.tip ("through the own queue");
        f.drain();     // delivers the event to both views
        queue->drain(); // the second view shows it
        EXPECT_EQ (view->getShownText(), "through the own queue");
        // The queue is destroyed before the view that used it.
        queue.reset();
        view.reset();
    }
}
} // namespace
} // namespace lullspan::TipViewTest
