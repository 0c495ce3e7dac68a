/*
 * Tests EnumState and BoolState, integer-based states that map a count of discrete values onto
 * both an index and a normalised zero-to-one view. Enumerations get their value counts, and
 * optionally names, by specialising EnumStateTraits below. The named one shares a text between two
 * values to test lookup order. The tests cover nearest-index rounding, wrap-around neighbours,
 * clamping of indices from every source, dispatching, listener rules for unchanged values, and the
 * decimal and named string converters.
 */
#include "StateTestSupport.h"

#include "core/state/intbased/BoolState.h"
#include "core/state/intbased/EnumState.h"

#include <gtest/gtest.h>

#include <limits>

namespace lullspan::test::IntBasedStateTest
{
namespace
{
namespace intbased
{
enum class Three : int
{
    a,
    b,
    c
};
enum class Nine : int
{
    first
};
enum class Eleven : int
{
    first
};
enum class Named : int
{
    first
};

// Two entries share the text One, so reading One must choose between them, and showing 1 or 2
// gives the same text.
const std::vector<EnumName>& namedTable()
{
    static const std::vector<EnumName> table { { 0, "Zero" }, { 1, "One" }, { 2, "One" } };
    return table;
}
} // namespace intbased
} // namespace
} // namespace lullspan::test::IntBasedStateTest

namespace lullspan
{
// Each specialisation fixes how many values the state has, regardless of the enumerators declared:
// Nine and Eleven declare only one but count 9 and 11.
template <>
struct EnumStateTraits<test::IntBasedStateTest::intbased::Three> : EnumCountTraits<3>
{
};
template <>
struct EnumStateTraits<test::IntBasedStateTest::intbased::Nine> : EnumCountTraits<9>
{
};
template <>
struct EnumStateTraits<test::IntBasedStateTest::intbased::Eleven> : EnumCountTraits<11>
{
};
template <>
struct EnumStateTraits<test::IntBasedStateTest::intbased::Named> : EnumCountTraits<3>
{
    // Supplying a name table makes the state show, and its converter read, these texts.
    static const std::vector<EnumName>* names() { return &test::IntBasedStateTest::intbased::namedTable(); }
};

} // namespace lullspan

namespace lullspan::test::IntBasedStateTest
{
namespace
{
using namespace intbased;

TEST (EnumState, StartsAtItsDefaultWithWrappingNeighbours)
{
    EnumState<Three> state (Three::a);
    EXPECT_EQ (state.getNumValues(), 3);
    EXPECT_FALSE (state.isContinuous());
    EXPECT_EQ (state.getNormalised(), 0.0f);
    EXPECT_EQ (state.getNextIndex(), 1);
    // Neighbours wrap: the previous of 0 is the last index 2, and the next of 2 is 0.
    EXPECT_EQ (state.getPreviousIndex(), 2);
    EXPECT_EQ (state.getText(), "0");

    state.setIndex (2, {});
    // With three values the normalised view steps by one half, so index 2 is 1.0.
    EXPECT_EQ (state.getNormalised(), 1.0f);
    EXPECT_EQ (state.getNextIndex(), 0);
    EXPECT_EQ (state.getPreviousIndex(), 1);
    EXPECT_EQ (state.getDefaultIndex(), 0);
    EXPECT_EQ (state.getDefaultNormalised(), 0.0f);
}

TEST (EnumState, NormalisedValueGivesTheNearestIndexWithinRange)
{
    struct Case
    {
        float value;
        int index;
    };
    // A value maps to the nearest of indices 0, 1 and 2 at steps of one half, and ties at the
    // quarter points go up: 0.25 gives 1 and 0.75 gives 2, while 0.2499 and 0.7499 go down. Values
    // past either end, infinities included, clamp to 0 or 2.
    for (const Case& c : { Case { 0.5f, 1 }, Case { 0.75f, 2 }, Case { 0.7499f, 1 }, Case { 1.0f, 2 }, Case { 1.7f, 2 },
                           Case { -0.2f, 0 }, Case { -1.0f, 0 }, Case { 0.25f, 1 }, Case { 0.2499f, 0 },
                           Case { std::numeric_limits<float>::infinity(), 2 },
                           Case { -std::numeric_limits<float>::infinity(), 0 }, Case { 3.0e9f, 2 } })
    {
        EnumState<Three> state (Three::b);
        state.setNormalised (c.value, {});
        EXPECT_EQ (state.getIndex(), c.index) << c.value;
        EXPECT_EQ (state.getTextForNormalised (c.value), juce::String (c.index)) << c.value;
    }

    EnumState<Nine> nine;
    nine.setNormalised (0.45f, {});
    // Nine values step by one eighth, so 0.45 times 8 is 3.6, and the nearest index is 4.
    EXPECT_EQ (nine.getIndex(), 4);

    EnumState<Three> untouched (Three::b);
    untouched.setNormalised (std::numeric_limits<float>::quiet_NaN(), {});
    // A NaN setting is refused, so the index stays at 1.
    EXPECT_EQ (untouched.getIndex(), 1);
}

TEST (EnumState, IndexAndNormalisedViewsRoundTrip)
{
    EnumState<Eleven> eleven;
    for (int k = 0; k <= 10; ++k)
    {
        // Eleven values step by tenths, so k over 10 lands exactly on index k and reads back as
        // the same float.
        eleven.setNormalised (static_cast<float> (k) / 10.0f, {});
        EXPECT_EQ (eleven.getIndex(), k);
        EXPECT_EQ (eleven.getNormalised(), static_cast<float> (k) / 10.0f);
    }

    // Each index's normalised value must lead back to that index. The state is reset to 0 first,
    // so a setting that changes nothing cannot pass by accident.
    const auto roundTrips = [] (auto& state)
    {
        for (int i = 0; i < state.getNumValues(); ++i)
        {
            state.setIndex (i, {});
            const float normalised = state.getNormalised();
            state.setIndex (0, {});
            state.setNormalised (normalised, {});
            EXPECT_EQ (state.getIndex(), i) << "of " << state.getNumValues();
        }
    };
    EnumState<Three> three;
    EnumState<Nine> nine;
    BoolState flag;
    roundTrips (three);
    roundTrips (nine);
    roundTrips (eleven);
    roundTrips (flag);
}

TEST (EnumState, IndicesFromOutsideAreHeldToTheRange)
{
    EnumState<Three> state (Three::b);
    state.setIndex (7, {});
    EXPECT_EQ (state.getIndex(), 2);
    state.setIndex (-3, {});
    EXPECT_EQ (state.getIndex(), 0);

    // Whole-node copies, variants and records from elsewhere too.
    SimpleStateModel<Three> source (static_cast<Three> (12));
    StateUpdateContext context;
    state.getModifier().copyFrom (source, context);
    EXPECT_EQ (state.getIndex(), 2);
    state.getDirectModifier().applyValue (ModificationValueVariant (-5), context);
    EXPECT_EQ (state.getIndex(), 0);

    // And defaults.
    EXPECT_EQ (EnumState<Three> (static_cast<Three> (40)).getDefaultIndex(), 2);
    EXPECT_EQ (EnumState<Three> (static_cast<Three> (40)).getIndex(), 2);
}

TEST (EnumState, ClampedValueTravelsThroughADispatcher)
{
    EnumState<Three> state (Three::a);
    auto receiver = attachReceiver (state);
    // Index 9 is clamped to 2 before it is sent to the receiver.
    state.setIndex (9, {});
    ASSERT_EQ (receiver->received.size(), 1u);
    EXPECT_EQ (receiver->received[0].value.getInt(), 2);

    state.setIndex (-1, {}); // clamps to the current 0: nothing to send
    EXPECT_EQ (receiver->received.size(), 1u);
}

TEST (EnumState, UnchangedIndexInformsNobodyUnlessLoading)
{
    EnumState<Three> state (Three::b);
    RecordingListener listener;
    state.addListener (&listener);

    // Setting the current index informs nobody, but with the load kind it informs once; unlike
    // FloatState, gestures here inform nobody.
    state.setIndex (1, {});
    EXPECT_EQ (listener.count(), 0);
    state.setIndex (1, StateUpdateContext (StateUpdateContext::loadKind));
    EXPECT_EQ (listener.count(), 1);

    state.beginGesture();
    state.endGesture();
    EXPECT_EQ (listener.count(), 1);
}

TEST (BoolState, TwoValuedSwitch)
{
    BoolState state (false);
    EXPECT_EQ (state.getText(), "0");

    struct Case
    {
        int index;
        bool value;
    };
    // In this sequence 2, 1 and -1 all give true, and only 0 gives false.
    for (const Case& c : { Case { 2, true }, Case { 0, false }, Case { 1, true }, Case { -1, true } })
    {
        state.setIndex (c.index, {});
        EXPECT_EQ (state.getValue(), c.value) << c.index;
    }

    // The split is at one half: 0.49 is false and 0.5 is true. With two values, both neighbours
    // are the other index.
    state.setNormalised (0.49f, {});
    EXPECT_FALSE (state.getValue());
    EXPECT_EQ (state.getNextIndex(), 1);
    EXPECT_EQ (state.getPreviousIndex(), 1);
    state.setNormalised (0.5f, {});
    EXPECT_TRUE (state.getValue());
    EXPECT_EQ (state.getText(), "1");
    EXPECT_EQ (state.getNextIndex(), 0);
    EXPECT_EQ (state.getPreviousIndex(), 0);
}

TEST (IntBasedStateStringConverter, DecimalTextsAndAtoiReading)
{
    const auto& converter = *IntBasedStateStringConverter::getShared();
    EXPECT_EQ (converter.toString (0), "0");
    EXPECT_EQ (converter.toString (10), "10");
    EXPECT_EQ (converter.toString (-3), "-3");

    struct Case
    {
        const char* text;
        int value;
    };
    // Reading takes the leading number: empty or non-numeric texts give 0, leading space, a sign
    // and trailing text are accepted, and numbers past the int range are held at its ends.
    for (const Case& c : { Case { "", 0 }, Case { "Fast", 0 }, Case { "-2", -2 }, Case { " 12x", 12 },
                           Case { "+7", 7 }, Case { "99999999999", std::numeric_limits<int>::max() },
                           Case { "-99999999999", std::numeric_limits<int>::min() } })
        EXPECT_EQ (converter.fromString (c.text), c.value) << c.text;

    EXPECT_EQ (IntBasedStateStringConverter::getShared(), IntBasedStateStringConverter::getShared());
}

TEST (EnumStateStringConverter, ShowsNamesAndReadsThemExactly)
{
    EnumState<Named> state (Named::first);
    EXPECT_EQ (state.getText(), "Zero");
    EXPECT_EQ (state.getTextForIndex (2), "One");
    // Outside the names the decimal text is shown; nothing is read out of range.
    EXPECT_EQ (state.getTextForIndex (3), "3");
    EXPECT_EQ (state.getTextForIndex (-1), "-1");

    EnumStateStringConverter<Named> converter (namedTable());
    EXPECT_EQ (converter.fromString ("One"), 1); // the first pair of a name wins
    EXPECT_EQ (converter.fromString ("one"), 0); // no name: read as a number
    EXPECT_EQ (converter.fromString ("2"), 2);

    // Named enumerations build a converter per state; others share one.
    EnumState<Named> other;
    EXPECT_NE (state.getSharedConverter(), other.getSharedConverter());
    EXPECT_EQ (EnumState<Three>().getSharedConverter(), EnumState<Nine>().getSharedConverter());
}

TEST (EnumState, CloneIsAPlainLeaf)
{
    EnumState<Three> state (Three::c);
    // The clone is a bare SimpleStateModel holding c, not an EnumState, so it is not a
    // ValueAdapter.
    auto copy = state.clone();
    auto* leaf = dynamic_cast<SimpleStateModel<Three>*> (copy.get());
    ASSERT_NE (leaf, nullptr);
    EXPECT_EQ (leaf->getValue(), Three::c);
    EXPECT_EQ (dynamic_cast<ValueAdapter*> (copy.get()), nullptr);
}
} // namespace
} // namespace lullspan::test::IntBasedStateTest
