/*
 * Tests FloatState, a float state held within zero to one that also offers a two-valued index view
 * split at one half. Values from outside are clamped, whether they are set directly, applied as
 * variants, copied from whole nodes or given as defaults. Non-finite values are refused without
 * informing listeners. An unset context takes the node's default kind, and when a dispatcher's
 * receiver is attached the setting goes to it instead of the value. Adapter listeners and string
 * converters shape how the value is reported and written.
 */
#include "StateTestSupport.h"

#include "core/state/floats/FloatState.h"

#include <gtest/gtest.h>

#include <limits>

namespace lullspan::test::FloatStateTest
{
namespace
{
TEST (FloatState, StartsAtItsDefault)
{
    FloatState state (0.643f);
    EXPECT_EQ (state.getValue(), 0.643f);
    EXPECT_EQ (state.getDefaultNormalised(), 0.643f);
    // 0.643 lies above one half, so the index view reports index 1 of its 2 values.
    EXPECT_EQ (state.getIndex(), 1);
    EXPECT_EQ (state.getDefaultIndex(), 1);
    EXPECT_EQ (state.getText(), "0.643");
    EXPECT_TRUE (state.isContinuous());
    EXPECT_EQ (state.getNumValues(), 2);
    EXPECT_EQ (&state.getStateModel(), static_cast<StateModel*> (&state));
}

TEST (FloatState, IndexViewHasTwoValuesSplitAtOneHalf)
{
    struct Case
    {
        float value;
        int index, next, previous;
    };
    // The split is exactly at one half: 0.4999 is index 0 and 0.5 is index 1. With two values,
    // next and previous both give the other index.
    for (const Case& c : { Case { 0.0f, 0, 1, 1 }, Case { 0.4999f, 0, 1, 1 }, Case { 0.5f, 1, 0, 0 },
                           Case { 0.7f, 1, 0, 0 }, Case { 1.0f, 1, 0, 0 } })
    {
        FloatState state (c.value);
        EXPECT_EQ (state.getIndex(), c.index) << c.value;
        EXPECT_EQ (state.getNextIndex(), c.next) << c.value;
        EXPECT_EQ (state.getPreviousIndex(), c.previous) << c.value;
    }

    FloatState state (0.3f);
    // Index 1 sets 1.0 and index 0 sets 0.0; index 7, past the end, also gives 1.0.
    state.setIndex (1, {});
    EXPECT_EQ (state.getValue(), 1.0f);
    state.setIndex (0, {});
    EXPECT_EQ (state.getValue(), 0.0f);
    state.setIndex (7, {});
    EXPECT_EQ (state.getValue(), 1.0f);
}

TEST (FloatState, ValuesFromOutsideStayWithinZeroToOne)
{
    FloatState state (0.5f);
    RecordingListener listener;
    state.addListener (&listener);

    state.setNormalised (1.3f, {});
    EXPECT_EQ (state.getNormalised(), 1.0f);
    state.setNormalised (-0.2f, {});
    EXPECT_EQ (state.getNormalised(), 0.0f);
    // Both clamped settings changed the value, so the listener heard twice.
    EXPECT_EQ (listener.count(), 2);

    // Non-finite values are refused: nothing stored, nobody told.
    state.setNormalised (std::numeric_limits<float>::quiet_NaN(), {});
    state.setNormalised (std::numeric_limits<float>::infinity(), {});
    StateUpdateContext load (StateUpdateContext::loadKind);
    state.getDirectModifier().applyValue (ModificationValueVariant (std::numeric_limits<float>::quiet_NaN()), load);
    // NaN and infinity leave the value at 0, even through applyValue with the load kind, and the
    // listener count stays at 2.
    EXPECT_EQ (state.getNormalised(), 0.0f);
    EXPECT_EQ (listener.count(), 2);

    // Also through whole-node copies and records.
    SimpleStateModel<float> source (4.0f);
    StateUpdateContext context;
    // A source holding 4.0 is clamped to 1.0 on the way in.
    state.getModifier().copyFrom (source, context);
    EXPECT_EQ (state.getValue(), 1.0f);

    // A default outside the range is brought into it.
    EXPECT_EQ (FloatState (std::numeric_limits<float>::quiet_NaN()).getValue(), 0.0f);
    EXPECT_EQ (FloatState (2.0f).getDefaultNormalised(), 1.0f);
}

TEST (FloatState, SettingContextIsACopyWithTheDefaultKind)
{
    FloatState state (0.0f);
    state.setDefaultKind (StateUpdateContext::audioKind);
    RecordingListener listener;
    state.addListener (&listener);

    const StateUpdateContext unset;
    // The caller's unset context stays unset, while the listener receives a copy carrying the
    // audio default kind; an explicit kind is passed through unchanged.
    state.setNormalised (0.25f, unset);
    EXPECT_EQ (unset.getKind(), StateUpdateContext::unsetKind);
    EXPECT_EQ (listener.lastContext().getKind(), StateUpdateContext::audioKind);

    state.setNormalised (0.5f, StateUpdateContext (StateUpdateContext::hostParameterKind));
    EXPECT_EQ (listener.lastContext().getKind(), StateUpdateContext::hostParameterKind);
}

TEST (FloatState, SettingThroughADispatchedCopyGoesToTheReceiver)
{
    FloatState state (0.0f);
    // With a receiver attached, the setting is sent to it with the message kind, and the stored
    // value stays 0.
    auto receiver = attachReceiver (state, false, StateUpdateContext::messageKind);

    state.setNormalised (0.25f, {});
    ASSERT_EQ (receiver->received.size(), 1u);
    EXPECT_EQ (receiver->received[0].value.getFloat(), 0.25f);
    EXPECT_EQ (receiver->received[0].context.getKind(), StateUpdateContext::messageKind);
    EXPECT_EQ (state.getValue(), 0.0f);

    // The range holds before anything travels.
    state.setNormalised (3.0f, {});
    // 3.0 is clamped to 1.0 before sending, and the NaN setting sends nothing, so the count stays
    // 2.
    EXPECT_EQ (receiver->received.back().value.getFloat(), 1.0f);
    state.setNormalised (std::numeric_limits<float>::quiet_NaN(), {});
    EXPECT_EQ (receiver->received.size(), 2u);
}

TEST (FloatState, GesturesInformListenersWithTheirMarksAndTheUnchangedValue)
{
    FloatState state (0.4f);
    RecordingListener listener;
    state.addListener (&listener);

    state.beginGesture();
    state.endGesture();

    ASSERT_EQ (listener.count(), 2);
    // Begin and end each inform listeners once, each with its own kind-and-signal value, and the
    // value stays 0.4.
    EXPECT_EQ (listener.calls[0].context.getKindAndSignal(), 0x0101);
    EXPECT_EQ (listener.calls[1].context.getKindAndSignal(), 0x0201);
    EXPECT_EQ (state.getValue(), 0.4f);
}

TEST (FloatState, AdapterListeners)
{
    FloatState state (0.0f);
    state.setDefaultKind (StateUpdateContext::messageKind);
    std::vector<std::uint32_t> contexts;
    int plainCalls = 0;

    // Passing true makes this callback run once at creation; plain is created with false and is
    // not called until the first change.
    auto withContext = state.createValueAdapterListener (true, [&] (ValueAdapter& adapter, StateUpdateContext c)
                                                         {
                                                             EXPECT_EQ (&adapter, static_cast<ValueAdapter*> (&state));
                                                             contexts.push_back (c.getBits());
                                                         });
    auto plain = state.createAdapterListener (false, [&] (ValueAdapter&) { ++plainCalls; });

    ASSERT_EQ (contexts.size(), 1u);
    EXPECT_EQ (contexts[0], 3u); // called at once with the default kind only
    EXPECT_EQ (plainCalls, 0);

    state.setNormalised (0.5f, StateUpdateContext (StateUpdateContext::hostParameterKind));
    EXPECT_EQ (contexts.back(), 4u);
    EXPECT_EQ (plainCalls, 1);

    // Resetting the returned handle detaches that listener, so the later setting reaches only the
    // plain one.
    withContext.reset();
    state.setNormalised (0.75f, {});
    EXPECT_EQ (contexts.size(), 2u);
    EXPECT_EQ (plainCalls, 2);
}

TEST (FloatStateStringConverter, WritesGeneralFormatAndReadsPlainNumbers)
{
    const auto& converter = *FloatStateStringConverter::getDefault();
    struct Case
    {
        float value;
        const char* text;
    };
    // Texts use general number format, switching to exponent form for 0.000001 and 2500000 and
    // dropping the trailing zeros of 1.
    for (const Case& c : { Case { 0.643f, "0.643" }, Case { 1.0f, "1" }, Case { 0.000001f, "1e-06" },
                           Case { 2500000.0f, "2.5e+06" }, Case { 0.0f, "0" }, Case { -0.25f, "-0.25" } })
        EXPECT_EQ (converter.toString (c.value), c.text) << c.value;

    EXPECT_EQ (converter.fromString ("0.25"), 0.25f);
    // Text that is not a number reads as 0, and getDefault returns the same converter every time.
    EXPECT_EQ (converter.fromString ("none"), 0.0f);
    EXPECT_EQ (FloatStateStringConverter::getDefault(), FloatStateStringConverter::getDefault());
}

TEST (FloatStateStringConverter, FormatterWritesButNumbersAreReadBack)
{
    // The formatter only shapes output; reading ignores it and takes the leading number, so 12.5
    // Hz reads as 12.5.
    auto converter = StringConverterFactory::createForFloat ([] (float v) { return juce::String (juce::roundToInt (v * 10.0f)) + " Hz"; });
    EXPECT_EQ (converter->toString (2.0f), "20 Hz");
    EXPECT_EQ (converter->fromString ("12.5 Hz"), 12.5f);

    FloatState state (0.5f, converter);
    EXPECT_EQ (state.getText(), "5 Hz");
    EXPECT_EQ (state.getTextForIndex (1), "10 Hz");
    EXPECT_EQ (state.getTextForNormalised (0.1f), "1 Hz");
}
} // namespace
} // namespace lullspan::test::FloatStateTest
