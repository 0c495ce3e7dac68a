/*
 * Checks the product's enumerated state types: their value counts and name tables, which of them
 * show names as text, and how text converts back to indices. It also checks per-instance
 * converters for fade times, clamping of stored indices, and that each type is described as a
 * plain int.
 */
#include "product/state/EnumValueNames.h"
#include "product/state/ProductStates.h"

#include "core/state/descriptors/TypeDescriptorHashCreator.h"

#include <gtest/gtest.h>

namespace lullspan::ProductStatesTest
{
namespace
{
TEST (ProductEnumerations, NumberOfValues)
{
    EXPECT_EQ (LoopLengthState().getNumValues(), 9);
    EXPECT_EQ (ModeState().getNumValues(), 3);
    EXPECT_EQ (FadeTimeState().getNumValues(), 11);
    EXPECT_EQ (BandState().getNumValues(), 3);
    EXPECT_EQ (CrossoverSlopeState().getNumValues(), 3);
    EXPECT_EQ (BoolState().getNumValues(), 2);

    EXPECT_EQ (lfoLengthNames.size(), 9u);
    EXPECT_STREQ (lfoLengthNames[1], "1/8 T");
    EXPECT_STREQ (lfoLengthNames[8], "8 Bars");
    EXPECT_STREQ (modeNames[0], "1.5x");
    EXPECT_STREQ (modeNames[2], "4x");
}

// Only FadeTimeState turns indices into names; the other enumerations show their index as a
// number, so Mode four shows "2", the eighth triplet "1", true "1" and the middle band "1".
TEST (ProductEnumerations, OnlyFadeTimesShowNames)
{
    const std::vector<std::string> expected { "Instant", "Fast",   "1/16",   "1/8",    "1/4",    "1/2",
                                              "1 Bar",   "2 Bars", "4 Bars", "8 Bars", "16 Bars" };
    FadeTimeState fade (Defs::FadeTime::fast);
    EXPECT_EQ (fade.getText(), "Fast");
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (fade.getTextForIndex (i).toStdString(), expected[static_cast<std::size_t> (i)]);
    // Normalised 1.0 lands on the last of the eleven indices.
    EXPECT_EQ (fade.getTextForNormalised (1.0f), "16 Bars");

    // fromString returns the index of a matching name; text matching no name gives 0, the same
    // index as "Instant".
    EXPECT_EQ (fade.getConverter().fromString ("1/4"), 4);
    EXPECT_EQ (fade.getConverter().fromString ("Fast"), 1);
    EXPECT_EQ (fade.getConverter().fromString ("fast"), 0); // names are case-sensitive

    ModeState mode (Defs::Mode::four);
    EXPECT_EQ (mode.getText(), "2");
    LoopLengthState loop (Defs::LfoLength::eighthTriplet);
    EXPECT_EQ (loop.getText(), "1");
    BoolState power (true);
    EXPECT_EQ (power.getText(), "1");
    EXPECT_EQ (BandState (Defs::Band::middle).getText(), "1");
}

// Each fade state owns a separate converter, while Mode and LoopLength share one.
TEST (ProductEnumerations, EachFadeStateHasItsOwnConverter)
{
    FadeTimeState fadeIn (Defs::FadeTime::fast), fadeOut (Defs::FadeTime::fast);
    EXPECT_NE (fadeIn.getSharedConverter(), fadeOut.getSharedConverter());
    EXPECT_EQ (ModeState().getSharedConverter(), LoopLengthState().getSharedConverter());
}

TEST (ProductEnumerations, StoredIndicesStayInRange)
{
    ModeState mode;
    mode.setIndex (3, {});
    EXPECT_EQ (mode.getValue(), Defs::Mode::four);

    FadeTimeState fade;
    fade.setNormalised (2.0f, {});
    EXPECT_EQ (fade.getValue(), Defs::FadeTime::sixteenBars);
    fade.setIndex (-4, {});
    EXPECT_EQ (fade.getValue(), Defs::FadeTime::instant);
}

// Whatever the enumeration, the descriptor and signature are those of int, so the stored form is
// the index.
TEST (ProductEnumerations, EnumeratedLeavesAreWrittenAsInt)
{
    EXPECT_EQ (LoopLengthState().getTypeDescriptor().getTypeName(), "int");
    EXPECT_EQ (FadeTimeState().getTypeDescriptor().getTypeName(), "int");
    EXPECT_EQ (TypeDescriptorHashCreator::createSignature (CrossoverSlopeState().getTypeDescriptor()), "int/-");
}
} // namespace
} // namespace lullspan::ProductStatesTest
