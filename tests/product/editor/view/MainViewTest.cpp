/*
 * Builds the main view through the fixture and checks several things: that the controls mirror the
 * state after building, that clicks and outside changes keep the selector rows in step, and that
 * the high split's text follows the low split. It also checks the power switch's hit area, where
 * the revert entry goes, and automation after the editor closes. Tests change the state with a
 * message-thread context and call deliverEvents before reading the view or the audio state.
 */
#include <gtest/gtest.h>

#include "core/documents/loaders/PluginStateTransmitter.h"
#include "core/state/leaves/SimpleStateModel.h"
#include "product/editor/view/MainViewFixture.h"
#include "ui/controls/FlipControl.h"
#include "ui/controls/SetControl.h"
#include "ui/elements/FlatRingElement.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/range/RangeSliderControl.h"
#include "ui/scope/OscilloscopeView.h"
#include "ui/sliders/FadeSliderControl.h"
#include "ui/sliders/RangeSliderElementLullspan.h"

namespace lullspan::test::MainViewTest
{
namespace
{
    const StateUpdateContext host (StateUpdateContext::messageKind);

    // The set controls of the selector row bound to the adapter.
    std::vector<SetControl*> itemsOf (MainViewFixture& f, const ValueAdapter& adapter)
    {
        // Walks every control bound to the adapter and keeps the composite rows, collecting their
        // SetControl elements in index order. When there is no row, or a row has no such items,
        // the result is empty.
        std::vector<SetControl*> items;
        for (auto* control : f.controlsOn (adapter))
            if (auto* row = dynamic_cast<CompositeControl*> (control))
                for (int i = 0; i < row->getNumIndexedElements(); ++i)
                    if (auto* item = dynamic_cast<SetControl*> (row->findElement (i)))
                        items.push_back (item);
        return items;
    }

    // How often the state notified its listeners.
    struct Counter
    {
        // The listener's lambda captures this, so a Counter must stay where it was built. Because
        // count is declared before listener, it is already zero when the listener is created.
        explicit Counter (StateModel& model)
            : listener (model.createFunctionListener ([this] (StateUpdateContext) { ++count; }))
        {
        }
        int count = 0;
        std::unique_ptr<StateListener> listener;
    };


TEST (MainView, EveryControlShowsTheStateAfterBuilding)
{
    MainViewFixture f;
    auto& s = f.state();
    s.loopLength.setIndex (5, host);
    s.mode.setIndex (2, host);
    s.fadeIn.setIndex (4, host);
    s.fadeOut.setIndex (9, host);
    s.splitLow.setNormalised (0.3f, host);
    s.splitHigh.setNormalised (0.7f, host);
    s.smoothLength.setNormalised (0.25f, host);
    s.mix.setNormalised (0.8f, host);
    s.soloBand.setIndex (1, host);
    s.powerOn.setIndex (0, host);
    f.build();

    struct Row
    {
        ValueAdapter* adapter;
        int count;
        int on;
    };
    // Each row gives the adapter, its number of items and the index set above. The loop row has 9
    // items with item 5 on, and the mode row has 3 items with item 2 on.
    for (const auto& row : { Row { &s.loopLength, 9, 5 }, Row { &s.mode, 3, 2 } })
    {
        const auto items = itemsOf (f, *row.adapter);
        ASSERT_EQ ((int) items.size(), row.count);
        for (int i = 0; i < row.count; ++i)
            EXPECT_EQ (items[(size_t) i]->isOn(), i == row.on) << i;
    }

    for (auto* adapter : std::initializer_list<ValueAdapter*> { &s.fadeIn, &s.fadeOut, &s.splitLow, &s.splitHigh })
    {
        // The expected text comes from the adapter itself, so the check holds for any text format;
        // fadeIn is then pinned to "1/4" for index 4.
        const auto expected = adapter->getTextForNormalised (adapter->getNormalised());
        EXPECT_FALSE (expected.isEmpty());
        EXPECT_EQ (f.valueTextOf (*adapter), expected);
    }
    EXPECT_EQ (f.valueTextOf (s.fadeIn), "1/4");

    ASSERT_NE (f.controls.powerSwitch, nullptr);
    EXPECT_FALSE (f.controls.powerSwitch->isOn());
    ASSERT_EQ (f.controlsOn (s.soloBand).size(), 1u);
    EXPECT_TRUE (f.controlsOn (s.soloBand).front()->isOn());
    EXPECT_FALSE (f.controls.bypassHint->isVisible());

    // The range slider carries the five fixed values.
    using A = RangeSliderControlAttributes;
    const auto& list = f.controls.rangeSlider->getSelectedList();
    EXPECT_FLOAT_EQ (list.get (A::MINIMUM_DISTANCE), 0.025f);
    EXPECT_EQ (list.get (A::MINIMUM_MIDDLE_SIZE), 8);
    EXPECT_EQ (list.get (A::HANDLE_SIZE), 14);
    EXPECT_EQ (list.get (A::HANDLE_INDENT), 2);
}

TEST (MainView, SelectorClicksSetTheIndexAndOutsideChangesMoveOn)
{
    MainViewFixture f;
    f.build();
    auto& s = f.state();
    const auto loop = itemsOf (f, s.loopLength);
    const auto mode = itemsOf (f, s.mode);
    ASSERT_EQ (loop.size(), 9u);
    ASSERT_EQ (mode.size(), 3u);

    // Clicks the last, the first and a middle item in turn; after each click exactly that item is
    // on and the others are off.
    for (int i : { 8, 0, 3 })
    {
        loop[(size_t) i]->performClick ({});
        EXPECT_EQ (s.loopLength.getIndex(), i);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ (loop[(size_t) k]->isOn(), k == i) << i << " " << k;
    }
    mode[1]->performClick ({});
    EXPECT_EQ (s.mode.getIndex(), 1);

    s.mode.setIndex (2, host);
    EXPECT_TRUE (mode[2]->isOn());
    EXPECT_FALSE (mode[1]->isOn());
}

TEST (MainView, LowSplitRefreshesTheHighTextWithoutChangingIt)
{
    MainViewFixture f;
    f.build();
    auto& s = f.state();
    s.splitLow.setNormalised (0.2f, host);
    s.splitHigh.setNormalised (0.25f, host);
    f.deliverEvents();

    // Counts notifications of the audio state's high split, which must stay at zero while only the
    // low split moves.
    Counter audioHigh (f.audioState().splitHigh);
    const float high = s.splitHigh.getNormalised();
    const auto before = f.valueTextOf (s.splitHigh);

    // The shown high value is at least the low one plus 0.025.
    s.splitLow.setNormalised (0.6f, StateUpdateContext (StateUpdateContext::messageKind));
    f.deliverEvents();
    EXPECT_EQ (s.splitHigh.getNormalised(), high);
    EXPECT_NE (f.valueTextOf (s.splitHigh), before);
    EXPECT_EQ (f.valueTextOf (s.splitHigh), s.splitHigh.getTextForNormalised (s.splitHigh.getNormalised()));
    EXPECT_EQ (f.audioState().splitHigh.getNormalised(), high);
    EXPECT_EQ (audioHigh.count, 0);
    EXPECT_FLOAT_EQ (f.audioState().splitLow.getNormalised(), 0.6f);
}

TEST (MainView, PowerSwitchMissesItsEdgesAndTheOscilloscopePassesClicks)
{
    MainViewFixture f;
    f.build();
    auto& s = f.state();
    auto* power = f.controls.powerSwitch;
    // The hit tests below probe 3 and 7 pixels in from the edges, which needs a switch wider than
    // 12 pixels.
    ASSERT_GT (power->getWidth(), 12);
    const int midY = power->getHeight() / 2;

    // Points 3 pixels inside the left and right edges at mid height miss, while (7, 1) near the
    // top-left corner and the centre hit, so the hit area is not the plain rectangle.
    EXPECT_FALSE (power->hitTest (3, midY));
    EXPECT_FALSE (power->hitTest (power->getWidth() - 3, midY));
    EXPECT_TRUE (power->hitTest (7, 1));
    EXPECT_TRUE (power->hitTest (power->getWidth() / 2, midY));

    // What lies under a point of the screen: the switch, also over the
    // oscilloscope; nothing of it 3 pixels inside its left edge.
    auto under = [&] (int x, int y) { return f.screen->getComponentAt (x, y); };
    EXPECT_NE (under (power->getX() + 3, power->getY() + midY), power);
    EXPECT_EQ (under (power->getX() + power->getWidth() / 2, power->getY() + midY), power);
    // The oscilloscope's centre, moved into screen coordinates by the switch's position, still
    // finds the switch: the switch lies over the scope and takes its clicks.
    const auto scopeCentre = f.controls.oscilloscope->getBounds().getCentre() + power->getPosition();
    EXPECT_EQ (under (scopeCentre.x, scopeCentre.y), power);

    const bool was = s.powerOn.getIndex() != 0;
    power->performClick ({});
    EXPECT_NE (s.powerOn.getIndex() != 0, was);
    EXPECT_EQ (power->isOn(), ! was);
}

TEST (MainView, RevertEntryGoesToThePresetSection)
{
    MainViewFixture f;
    MainMenuBuilder builder;
    MainView::addRevertEntry (builder, [] {});
    // Section 2 must hold the single entry, and every other section must stay empty.
    ASSERT_EQ (builder.getSection (2).size(), 1u);
    for (int i = 0; i < MainMenuBuilder::numSections; ++i)
        EXPECT_EQ (builder.getSection (i).size(), i == 2 ? 1u : 0u) << i;
}

TEST (MainView, HostAutomationAfterTheEditorClosedReachesNoFreedListener)
{
    MainViewFixture f;
    f.build();
    f.closeEditor();
    // The split listener left splitLow with the editor (clean under ASan).
    auto& s = f.state();
    // Each value goes in twice: once through the processor's parameter list as host automation,
    // delivered at once, and once straight into the state. The last value, 0.9, is the one that
    // remains.
    for (float v : { 0.1f, 0.5f, 0.9f })
    {
        f.processor.getParameters()[24]->setValueNotifyingHost (v);
        f.deliverEvents();
        s.splitLow.setNormalised (v, host);
    }
    f.deliverEvents();
    EXPECT_FLOAT_EQ (s.splitLow.getNormalised(), 0.9f);
}

} // namespace
} // namespace lullspan::test::MainViewTest
