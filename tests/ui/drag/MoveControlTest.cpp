#include "product/state/PluginState.h"
#include "ui/drag/MoveControl.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/SpyAdapter.h"
#include "ui/support/SyntheticMouse.h"
#include "ui/support/TestMouse.h"

#include <gtest/gtest.h>

namespace lullspan::MoveControlTest
{
namespace
{
using juce::ModifierKeys;

// A knob on the product's smoothing-length member, in a stand-in window.
struct KnobFixture : ::testing::Test
{
    KnobFixture()
    {
        knob.setBounds (100, 100, 40, 40);
        window.addAndMakeVisible (knob);
        gestures = state.smoothLength.createValueAdapterListener (false,
                                                                  [this] (ValueAdapter&, StateUpdateContext c)
                                                                  {
                                                                      // Only gesture signals are counted; other updates to
                                                                      // the member pass through the listener uncounted.
                                                                      if (c.getSignal() == StateUpdateContext::gestureBegin)
                                                                          ++begins;
                                                                      else if (c.getSignal() == StateUpdateContext::gestureEnd)
                                                                          ++ends;
                                                                  });
    }

    ~KnobFixture() override { window.removeChildComponent (&knob); }

    // A press, a one-pixel move that anchors the drag, the move of pixelsUp, then the release;
    // pixelsUp is measured from the anchor, so 20 pixels up add 20/200 = 0.1.
    void drag (float pixelsUp, ModifierKeys mods = {})
    {
        driver.press ({ 20.0f, 20.0f }, mods);
        driver.dragTo ({ 20.0f, 19.0f }, mods);
        driver.dragTo ({ 20.0f, 19.0f - pixelsUp }, mods);
        driver.release ({ 20.0f, 19.0f - pixelsUp }, mods);
    }

    ServiceProvider stateProvider;
    PluginState state { stateProvider };
    // The knob writes through the spy rather than straight to the member, so spy.writes counts
    // every write that comes from the knob.
    test::SpyAdapter spy { state.smoothLength };
    test::EditorTestServices services;
    // Registered in the editor services before the knob is built from them.
    test::TestMouse& mouse = test::addTestMouse (services);
    test::StandInWindow window { { 0, 0, 400, 300 } };
    MoveControl knob { services, { &spy, false } };
    test::MouseDriver driver { mouse, knob, &knob };
    std::unique_ptr<StateListener> gestures;
    int begins = 0, ends = 0;
};

TEST_F (KnobFixture, ControlClickAndDoubleClickResetToTheDefault)
{
    // The reset value is the member's normalised default, 0.643.
    EXPECT_FLOAT_EQ (knob.getResetValue(), 0.643f);
    state.smoothLength.setNormalised (0.1f, {});
    driver.press ({ 20.0f, 20.0f }, ModifierKeys::ctrlModifier);
    driver.release ({ 20.0f, 20.0f }, ModifierKeys::ctrlModifier);
    EXPECT_FLOAT_EQ (state.smoothLength.getValue(), 0.643f);

    state.smoothLength.setNormalised (0.1f, {});
    driver.doubleClick ({ 20.0f, 20.0f });
    EXPECT_FLOAT_EQ (state.smoothLength.getValue(), 0.643f);
}

TEST_F (KnobFixture, OutsideChangesMoveTheDragValueWithoutWritingBack)
{
    const int writesBefore = spy.writes;
    // A host-parameter update reaches the knob's value but adds no write through the spy.
    state.smoothLength.setNormalised (0.2f, StateUpdateContext (StateUpdateContext::hostParameterKind));
    EXPECT_EQ (spy.writes, writesBefore);
    EXPECT_FLOAT_EQ (knob.getValue(), 0.2f);

    // The next drag starts from the automated value.
    drag (20.0f);
    // 20 pixels up from 0.2 give 0.2 + 0.1 = 0.3.
    EXPECT_NEAR (state.smoothLength.getValue(), 0.3f, 1e-6);
    EXPECT_GT (spy.writes, writesBefore);
}

TEST_F (KnobFixture, EachDragIsOneChangeGesture)
{
    drag (20.0f);
    EXPECT_EQ (begins, 1);
    EXPECT_EQ (ends, 1);

    // Past the end: re-anchored on the way, still one gesture.
    driver.press ({ 20.0f, 20.0f });
    driver.dragTo ({ 20.0f, 19.0f });
    // Far past the top: the value reaches the end and a re-anchoring step is posted, which the
    // pump runs in the middle of the drag.
    driver.dragTo ({ 20.0f, -200.0f });
    test::pumpMessages();
    driver.dragTo ({ 20.0f, 0.0f });
    driver.release ({ 20.0f, 0.0f });
    // The re-anchoring does not open a second gesture.
    EXPECT_EQ (begins, 2);
    EXPECT_EQ (ends, 2);

    // A Control-Option-Command press opens no gesture and changes nothing.
    const float before = state.smoothLength.getValue();
    drag (20.0f, ModifierKeys (ModifierKeys::ctrlModifier | ModifierKeys::altModifier | ModifierKeys::commandModifier));
    EXPECT_EQ (begins, 2);
    // The ignored press leaves the begin count at two and the member unchanged.
    EXPECT_EQ (state.smoothLength.getValue(), before);
}

TEST_F (KnobFixture, InvertedDragRunsAgainstTheValue)
{
    state.smoothLength.setNormalised (0.5f, {});
    knob.setInverted (true);
    // At 0.5 the mirrored value is the same, so this check holds whether or not the knob is
    // inverted.
    EXPECT_FLOAT_EQ (knob.getValue(), 0.5f);
    drag (20.0f);
    // Inverted, 20 pixels up lower the member by 0.1, and the knob's own value also reads 0.4.
    EXPECT_NEAR (state.smoothLength.getValue(), 0.4f, 1e-6);
    EXPECT_NEAR (knob.getValue(), 0.4f, 1e-6);

    // An outside change is followed, mirrored, and not written back (1 - (1 - v)
    // is not always v in float).
    const int writes = spy.writes;
    state.smoothLength.setNormalised (0.3f, StateUpdateContext (StateUpdateContext::hostParameterKind));
    EXPECT_EQ (spy.writes, writes);
    // The knob reports 0.3, the member's value, not its mirror 0.7.
    EXPECT_FLOAT_EQ (knob.getValue(), 0.3f);
    drag (20.0f);
    EXPECT_NEAR (state.smoothLength.getValue(), 0.2f, 1e-6);

    // The reset value stays the normalised default.
    driver.doubleClick ({ 20.0f, 20.0f });
    EXPECT_FLOAT_EQ (state.smoothLength.getValue(), 0.643f);
}

TEST_F (KnobFixture, HoverIsCorrectedOnceThePointerIsBack)
{
    driver.enter ({ 20.0f, 20.0f });
    driver.press ({ 20.0f, 20.0f });
    EXPECT_EQ (knob.getControlState(), ControlState::DOWN);
    driver.dragTo ({ 20.0f, 19.0f });
    driver.dragTo ({ 20.0f, -90.0f }); // the hidden pointer is far outside
    EXPECT_EQ (knob.getControlState(), ControlState::DOWN);
    driver.release ({ 20.0f, -90.0f });
    // The release put the pointer back over the knob, but no enter event
    // comes for that.
    EXPECT_EQ (mouse.position, knob.localPointToGlobal (juce::Point<float> (20.0f, 20.0f)));
    EXPECT_EQ (knob.getControlState(), ControlState::NORMAL);
    test::pumpMessages();
    // Pumping runs the posted hover correction, which finds the pointer over the knob.
    EXPECT_EQ (knob.getControlState(), ControlState::OVER);

    // A correction still pending when the knob goes does nothing.
    driver.press ({ 20.0f, 20.0f });
    driver.release ({ 20.0f, 20.0f });
    window.removeChildComponent (&knob);
    // Built on the heap so it can be deleted while its hover correction is still queued.
    auto* other = new MoveControl (services, { &spy, false });
    test::MouseDriver otherDriver { mouse, *other, other };
    otherDriver.press ({ 1.0f, 1.0f });
    otherDriver.release ({ 1.0f, 1.0f });
    delete other;
    test::pumpMessages();
}
} // namespace
} // namespace lullspan::MoveControlTest
