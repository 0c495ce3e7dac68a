/*
 * Places a tip's background, text and two fade edges, and scrolls a text wider than the control.
 * performLayout reads the attributes, sets the text to its preferred size and, when the text
 * overflows, builds one cycle of timed segments: pause, left fade in, both fades, scroll, right
 * fade out, pause. step moves position by the clock's elapsed time and wraps it within the cycle.
 * It then asks the segment holding that position for the scroll offset and fade widths, and
 * placeChildren applies them. A position of -1 means there is nothing to animate.
 */
#include "ui/tips/TipViewLayout.h"

#include "ui/attributes/kinds/TipViewAttributes.h"
#include "ui/controls/CompositeControl.h"
#include "ui/names/ElementNames.h"

namespace lullspan
{
namespace
{
using Names = TipViewLayoutElementNames;
using TV = TipViewAttributes;

struct ChildIds
{
    const juce::Identifier back { Names::BACK_ELEMENT };
    const juce::Identifier text { Names::TEXT_ELEMENT };
    const juce::Identifier left { Names::LEFT_GRADIENT_ELEMENT };
    const juce::Identifier right { Names::RIGHT_GRADIENT_ELEMENT };
};

const ChildIds& ids()
{
    // Built on first use and shared by every layout.
    static const ChildIds names;
    return names;
}

juce::int64 monotonicMilliseconds()
{
    return static_cast<juce::int64> (juce::Time::getMillisecondCounterHiRes());
}

constexpr int defaultScrollDelay = 1500;
} // namespace

TipViewLayout::TipViewLayout() : clock (monotonicMilliseconds)
{
    startTimer (millisecondsPerPixel);
}

TipViewLayout::~TipViewLayout()
{
    stopTimer();
}

void TipViewLayout::setClock (Clock newClock)
{
    // An empty clock falls back to the counter; lastTime restarts from the new clock, so the next
    // step does not jump.
    clock = newClock ? std::move (newClock) : Clock (monotonicMilliseconds);
    lastTime = clock();
}

juce::int64 TipViewLayout::perPixel (juce::int64 t) const noexcept
{
    // Turns elapsed milliseconds into whole pixels; a period of 0 or less gives 0 and never
    // divides.
    return millisecondsPerPixel > 0 ? t / millisecondsPerPixel : 0;
}

TipViewLayout::ScrollState TipViewLayout::pauseAtStart (juce::int64) const
{
    return { 0, 0, blendWidth };
}

TipViewLayout::ScrollState TipViewLayout::leftFadeIn (juce::int64 t) const
{
    // The left fade grows one pixel per period from 1; at 20 ms per pixel, t = 45 gives 2 + 1 = 3.
    return { 0, static_cast<int> (perPixel (t) + 1), blendWidth };
}

TipViewLayout::ScrollState TipViewLayout::bothFades (juce::int64) const
{
    return { 0, blendWidth, blendWidth };
}

TipViewLayout::ScrollState TipViewLayout::scroll (juce::int64 t) const
{
    // Moves the text one pixel left per period, starting at -1.
    return { static_cast<int> (-perPixel (t) - 1), blendWidth, blendWidth };
}

TipViewLayout::ScrollState TipViewLayout::rightFadeOut (juce::int64 t) const
{
    // The text holds at its last offset while the right fade shrinks from blendWidth toward 0.
    return { -overflow, blendWidth, static_cast<int> (blendWidth - perPixel (t)) };
}

TipViewLayout::ScrollState TipViewLayout::pauseAtEnd (juce::int64) const
{
    return { -overflow, blendWidth, 0 };
}

void TipViewLayout::addSegment (juce::int64 length, ScrollState (TipViewLayout::*compute) (juce::int64) const)
{
    // Segments lie end to end, so any position in the cycle falls in exactly one of them.
    const juce::int64 start = segments.empty() ? 0 : segments.back().end;
    // A negative length gives an empty segment, never one that runs back.
    segments.push_back ({ start, start + std::max<juce::int64> (0, length), compute });
}

void TipViewLayout::performLayout()
{
    if (control == nullptr)
        return;

    const auto& list = control->getSelectedList();
    // Attributes not in the selected list keep their earlier values.
    if (list.contains (TV::BLEND_WIDTH.getId()))
        blendWidth = control->getAttribute (TV::BLEND_WIDTH);
    if (list.contains (TV::MILLISECONDS_PER_PIXEL.getId()))
    {
        const int m = control->getAttribute (TV::MILLISECONDS_PER_PIXEL);
        if (m != millisecondsPerPixel)
        {
            millisecondsPerPixel = m;
            startTimer (m); // a period of 0 or less stops the timer
        }
    }

    segments.clear();

    // Without the text child's preferred size nothing is placed and scrolling stops.
    const auto size = getChildPreferredSize (ids().text);
    if (! size.has_value())
    {
        position = -1;
        return;
    }

    const int tw = size->x;
    const int th = size->y;
    const int w = control->getWidth();
    const int h = control->getHeight();
    const auto justification = control->getAttribute (TV::JUSTIFICATION);
    int x0 = 0;
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x0 = (w - tw) / 2;
    else if (justification.testFlags (juce::Justification::right))
        x0 = w - tw;
    int y0 = 0;
    if (justification.testFlags (juce::Justification::verticallyCentred))
        y0 = (h - th) / 2;
    else if (justification.testFlags (juce::Justification::bottom))
        y0 = h - th;

    // Text that fits is placed by the justification and stays still.
    if (w >= tw)
    {
        textBounds = { x0, y0, tw, th };
        state = {};
        placeChildren();
        position = -1;
        return;
    }

    // Overflowing text starts at the left edge, whatever the horizontal justification, and scrolls
    // by the overflow: text 300 wide in a control 200 wide scrolls 100 pixels.
    textBounds = { 0, y0, tw, th };
    overflow = tw - w;
    position = 0;
    // The starting state matches pauseAtStart.
    state = { 0, 0, blendWidth };
    placeChildren();

    const juce::int64 delay = list.contains (TV::SCROLL_DELAY.getId()) ? control->getAttribute (TV::SCROLL_DELAY)
                                                                       : defaultScrollDelay;
    const juce::int64 m = millisecondsPerPixel;
    const juce::int64 b = blendWidth;
    addSegment (delay, &TipViewLayout::pauseAtStart);
    // At 20 ms per pixel, a blend of 10, an overflow of 100 and the default delay, the cycle is
    // 1500 + 200 + 200 + 2000 + 200 + 1500 = 5600 ms.
    addSegment (m * b, &TipViewLayout::leftFadeIn);
    addSegment (m * b, &TipViewLayout::bothFades);
    addSegment (m * overflow, &TipViewLayout::scroll);
    addSegment (m * b, &TipViewLayout::rightFadeOut);
    addSegment (delay, &TipViewLayout::pauseAtEnd);
    cycleLength = segments.back().end;
    segmentCursor = 0;
    lastTime = clock();

    // A cycle without length has nothing to animate: the text stays at its start.
    if (cycleLength <= 0)
        position = -1;
}

void TipViewLayout::step()
{
    if (control == nullptr || position < 0 || cycleLength <= 0 || segments.empty())
        return;

    const auto now = clock();
    // No time has passed, so nothing moves.
    if (now == lastTime)
        return;

    // A clock that went back (a replaced clock may) still lands inside the cycle.
    const juce::int64 advanced = (position + (now - lastTime)) % cycleLength;
    // % keeps the sign of a negative sum, hence the correction. For example, at 5500 with 200 ms
    // passed in a 5600 ms cycle, 5700 % 5600 = 100, which is back in the first pause.
    position = advanced < 0 ? advanced + cycleLength : advanced;
    lastTime = now;

    // One pass over the segments from the one found last.
    const auto count = segments.size();
    for (std::size_t tried = 0; tried < count; ++tried)
    {
        // Starts at the segment found last, as the position mostly stays in it or moves to the
        // next.
        const auto index = (segmentCursor + tried) % count;
        const auto& segment = segments[index];
        if (segment.start <= position && position < segment.end)
        {
            segmentCursor = index;
            const auto next = (this->*segment.compute) (position - segment.start);
            // Children move only when the state changes, at most once per pixel or per fade step.
            if (next != state)
            {
                state = next;
                textBounds.setX (state.scrollX);
                placeChildren();
            }
            return;
        }
    }
}

void TipViewLayout::placeChildren()
{
    const int b = blendWidth;
    const int width = std::max (0, b);
    // The left fade ends leftBlend pixels in from the text's edge. The right fade starts
    // rightBlend pixels before the control's right edge, so rightBlend of it shows. A negative
    // blend is drawn with zero width.
    const int w = control != nullptr ? control->getWidth() : 0;
    setChildBounds (ids().back, textBounds);
    setChildBounds (ids().text, textBounds);
    setChildBounds (ids().left, { state.leftBlend - b, textBounds.getY(), width, textBounds.getHeight() });
    setChildBounds (ids().right, { w - state.rightBlend, textBounds.getY(), width, textBounds.getHeight() });
}
} // namespace lullspan
