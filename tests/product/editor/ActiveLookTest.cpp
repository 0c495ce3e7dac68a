/*
 * Tests the editor's active look. It checks the blend from an amount to a normal and a highlight
 * colour, with amounts below 0 and above 1 expected to match the colours of 0 and 1. It also
 * checks that an equal amount set twice recolours only once and that non-finite amounts count as
 * 0. Finally, it checks that the processor's timer passes its shared active amount to the editor.
 */
#include <gtest/gtest.h>

#include "product/editor/support/EditorHarness.h"

#include <limits>

namespace lullspan::test::ActiveLookTest
{
namespace
{
TEST (ActiveLook, TheBlendRunsFromGreyToGreen)
{
    struct Case
    {
        float amount;
        juce::uint32 normal, highlight;
    };
    // -1 expects the same colours as 0, and 2 the same as 1. 0.999 differs from 1 by one step in a
    // single channel, so the blend is not rounded up to the end colour early.
    const Case cases[] = {
        { -1.0f, 0xffa3a3a3, 0xffb8b8b8 }, { 0.0f, 0xffa3a3a3, 0xffb8b8b8 },   { 0.25f, 0xff9aad8d, 0xffadc29e },
        { 0.5f, 0xff91b777, 0xffa2cc85 },  { 0.75f, 0xff88c061, 0xff97d56c },  { 0.999f, 0xff7fca4b, 0xff8cdf53 },
        { 1.0f, 0xff7fcb4b, 0xff8ce053 },  { 2.0f, 0xff7fcb4b, 0xff8ce053 },
    };
    for (const auto& c : cases)
    {
        const auto [normal, highlight] = AudioEditor::activeColours (c.amount);
        // Streaming the amount into the failure message shows which case failed.
        EXPECT_EQ (normal.getARGB(), c.normal) << c.amount;
        EXPECT_EQ (highlight.getARGB(), c.highlight) << c.amount;
    }
}

TEST (ActiveLook, AnEqualAmountRecoloursOnceAndANonNumberCountsAsZero)
{
    PluginInstance instance;
    auto* editor = instance.openEditor();
    ASSERT_NE (editor, nullptr);
    // Before the start-up the timer leaves the editor alone, so the counts
    // are this test's own. The first amount applies even when it is 0.
    editor->setActiveAmount (0.0f);
    editor->setActiveAmount (0.0f);
    EXPECT_EQ (editor->getRecolourCount(), 1);

    editor->setActiveAmount (0.5f);
    editor->setActiveAmount (0.5f);
    EXPECT_EQ (editor->getRecolourCount(), 2);

    // Three non-numbers after 0.5: one change to 0, then nothing.
    for (const float broken : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity() })
    {
        // NaN after 0.5 becomes 0 and recolours once. The infinities that follow also become 0,
        // equal to the last amount, so they do not recolour.
        editor->setActiveAmount (broken);
        EXPECT_EQ (editor->getLastActiveAmount(), 0.0f);
    }
    EXPECT_EQ (editor->getRecolourCount(), 3);
}

TEST (ActiveLook, TheTimerAppliesTheAudioSidesLevel)
{
    PluginInstance instance;
    auto& editor = instance.openStartedEditor();
    // The test stores into the shared atomic and calls timerCallback directly, so it does not wait
    // for a real timer.
    instance.processor->getSharedObjects().activeAmount.store (0.25f);
    instance.processor->timerCallback();
    EXPECT_EQ (editor.getLastActiveAmount(), 0.25f);
    // A NaN from the audio side also reaches the editor as 0.
    instance.processor->getSharedObjects().activeAmount.store (std::numeric_limits<float>::quiet_NaN());
    instance.processor->timerCallback();
    EXPECT_EQ (editor.getLastActiveAmount(), 0.0f);
}
} // namespace
} // namespace lullspan::test::ActiveLookTest
