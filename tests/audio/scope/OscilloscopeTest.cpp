/*
 * Tests oscilloscope capture into an OscilloscopeBuffer. OscilloscopeProcessor captures only while
 * the editor flag is set, derives a sweep clock from tempo and loop length, and hands it to its
 * layers. OscilloscopeLayerProcessor turns a clock of frequency and phase into a column position
 * and stores each column's minimum, maximum and written flag. A raised needsReset is acted on by
 * the next capture, which clears the records and takes over the requested column count. The
 * fixture runs at 48 kHz with 512-sample blocks, 120 bpm and a playing transport.
 */
#include "audio/osc/DummyOsc.h"
#include "audio/osc/OscControllerBeat.h"
#include "audio/scope/OscilloscopeLayerProcessor.h"
#include "audio/scope/OscilloscopeProcessor.h"
#include "product/state/ProductStates.h"
#include "../support/AudioTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lullspan::OscilloscopeTest
{
namespace
{
// The column count of a fresh buffer; the clamp test shows a capture never takes over more than
// this.
constexpr int columns = OscilloscopeBuffer::defaultColumns;

struct ScopeFixture : ::testing::Test
{
    ScopeFixture()
    {
        context.audioMath.setTempo (120.0);
        context.audioMath.setPlaying (true);
    }

    // Marks every column with a value the capture never writes.
    void paint (float value)
    {
        for (int i = 0; i < columns; ++i)
        {
            // A written value of 7 marks a painted column, since a captured column reads 1 and a
            // cleared one reads 0.
            buffer.left[(size_t) i].store (value, value, 7.0f);
            buffer.right[(size_t) i].store (value, value, 7.0f);
        }
    }

    // Counts left columns touched by a capture since the last reset; painted (7) and cleared (0)
    // columns do not count.
    int writtenColumns() const
    {
        int n = 0;
        for (int i = 0; i < columns; ++i)
            n += buffer.left[(size_t) i].written.load() == 1.0f ? 1 : 0;
        return n;
    }

    test::AudioTestContext context { 48000.0, 512 };
    OscilloscopeBuffer buffer;
    BoolState editorOpen { false };
    LoopLengthState loopLength { Defs::LfoLength::oneBar };
    DummyOsc osc { context.provider };
    OscControllerBeat controller { context.provider, loopLength };
};

TEST_F (ScopeFixture, CapturesOnlyWhileAnEditorIsOpen)
{
    OscilloscopeProcessor scope (context.provider, editorOpen, osc, controller);
    scope.addLayer (buffer);
    paint (5.0f);

    juce::AudioBuffer<float> out (2, 512);
    out.clear();
    for (int i = 0; i < 20; ++i)
    {
        scope.updateClock();
        scope.driveClock (512);
        scope.capture (out, 0, 512);
    }
    EXPECT_FALSE (scope.isCapturing());
    // The painted values survive twenty blocks, so nothing reached the buffer while the editor was
    // closed.
    EXPECT_EQ (buffer.left[0].minimum.load(), 5.0f);
    EXPECT_EQ (buffer.left[0].written.load(), 7.0f);

    // Opening the editor clears every record before the first new column.
    editorOpen.setValue (true);
    EXPECT_TRUE (scope.isCapturing());
    EXPECT_TRUE (buffer.needsReset.load());
    // A single sample is enough for the capture to act on needsReset.
    scope.capture (out, 0, 1);
    EXPECT_FALSE (buffer.needsReset.load());
    int cleared = 0;
    for (int i = 0; i < columns; ++i)
        cleared += buffer.right[(size_t) i].written.load() == 0.0f && buffer.right[(size_t) i].maximum.load() == 0.0f ? 1 : 0;
    // The one new sample may already have written a column, so columns - 1 cleared records are
    // enough.
    EXPECT_GE (cleared, columns - 1);

    editorOpen.setValue (false);
    EXPECT_FALSE (scope.isCapturing());
}

TEST_F (ScopeFixture, ClockIsOneSweepPerBar)
{
    OscilloscopeProcessor scope (context.provider, editorOpen, osc, controller);
    auto& layer = scope.addLayer (buffer);
    context.audioMath.updatePositionHistory (512, true);
    scope.driveClock (512);
    scope.updateClock();
    // One bar of four quarter notes at 120 per minute lasts two seconds.
    EXPECT_NEAR (layer.getFrequency(), 0.5f, 1e-6f);
    EXPECT_NEAR (buffer.frequency.load(), 0.5f, 1e-6f);
    // The phase is a fraction of one sweep.
    EXPECT_GE (layer.getPhase(), 0.0f);
    EXPECT_LT (layer.getPhase(), 1.0f);
}

TEST_F (ScopeFixture, ASweepTakesOneBarAndColumnsHoldTheExtremes)
{
    OscilloscopeLayerProcessor layer (context.provider, buffer);
    // 0.5 Hz with phase 0: one sweep every two seconds, starting at column 0.
    layer.setClock (0.5f, 0.0f);
    paint (9.0f);
    // Makes the first capture clear the painted columns, so every written column afterwards comes
    // from the ramp.
    buffer.needsReset = true;

    // A ramp over a whole bar: 96000 samples, about 941 per column.
    const int total = 96000;
    std::vector<float> ramp ((size_t) total);
    for (int i = 0; i < total; ++i)
        ramp[(size_t) i] = (float) i / (float) total;
    for (int offset = 0; offset < total; offset += 512)
        layer.capture (ramp.data() + offset, ramp.data() + offset, std::min (512, total - offset));

    // After exactly one sweep the position is back on a multiple of columns; shifting by 0.5
    // around the fmod lets a value just below a multiple count as near 0.
    EXPECT_NEAR (std::fmod (layer.getPosition() + 0.5, (double) columns) - 0.5, 0.0, 1e-6);
    EXPECT_EQ (writtenColumns(), columns);
    // Columns advanced per sample; at this rate a sweep of all columns takes 96000 samples.
    const double step = columns * 0.5 / 48000.0;
    for (int c = 1; c < columns; ++c)
    {
        // Column c is entered at the first sample whose position reaches c,
        // and holds the samples from the entry into column c - 1 to it.
        const int entry = (int) std::ceil (c / step - 1e-9);
        // Subtracting 1e-9 keeps an entry that lands exactly on a sample from being rounded a
        // sample late by floating error.
        const int previousEntry = (int) std::ceil ((c - 1) / step - 1e-9);
        ASSERT_NEAR (buffer.left[(size_t) c].maximum.load(), ramp[(size_t) entry], 2e-5f) << c;
        ASSERT_NEAR (buffer.left[(size_t) c].minimum.load(), ramp[(size_t) previousEntry], 2e-5f) << c;
        // Both channels got the same ramp, so the right records must equal the left exactly.
        ASSERT_EQ (buffer.right[(size_t) c].maximum.load(), buffer.left[(size_t) c].maximum.load());
    }
}

TEST_F (ScopeFixture, FastSweepsDrawOnlyWhatStaysVisible)
{
    OscilloscopeLayerProcessor layer (context.provider, buffer);
    // Two columns per sample: a sub-block spans many sweeps.
    layer.setClock ((float) (2.0 * 48000.0 / columns), 0.0f);
    std::vector<float> left (512), right (512);
    for (int i = 0; i < 512; ++i)
    {
        left[(size_t) i] = (float) i;
        right[(size_t) i] = -(float) i;
    }
    // Left rises from 0 to 511 and right falls to -511, so each column's extremes show which sweep
    // wrote it last.
    layer.capture (left.data(), right.data(), 512);
    EXPECT_EQ (writtenColumns(), columns);
    for (int c = 0; c < columns; ++c)
    {
        // Only the last sweep's samples (the tail of the block) remain.
        EXPECT_GE (buffer.left[(size_t) c].maximum.load(), 512.0f - 54.0f) << c;
        EXPECT_LE (buffer.right[(size_t) c].minimum.load(), -(512.0f - 54.0f)) << c;
    }
    EXPECT_GE (layer.getPosition(), 0.0);
    EXPECT_LT (layer.getPosition(), (double) columns);
}

TEST_F (ScopeFixture, BadClockValuesDrawNothing)
{
    OscilloscopeLayerProcessor layer (context.provider, buffer);
    std::vector<float> samples (64, 1.0f);
    // Zero, negative, NaN and infinite frequencies each leave every column unwritten.
    for (float f : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        layer.setClock (f, 0.0f);
        layer.capture (samples.data(), samples.data(), 64);
        EXPECT_EQ (writtenColumns(), 0) << f;
    }
    // Null channel pointers write nothing; the clock here is still the infinite one from the loop.
    layer.capture (nullptr, nullptr, 64);
    layer.setClock (0.5f, 0.0f);
    // A left channel alone is enough to write; 64 samples at 0.5 Hz move well under one column, so
    // one column is marked.
    layer.capture (samples.data(), nullptr, 64);
    EXPECT_EQ (writtenColumns(), 1);
}

TEST_F (ScopeFixture, ColumnCountsAreClampedAndTakenOverAtTheNextReset)
{
    OscilloscopeLayerProcessor layer (context.provider, buffer);
    layer.setClock (0.5f, 0.0f);
    std::vector<float> samples (64, 0.25f);
    struct Case
    {
        int requested;
        int used;
    };
    // Requests below 1 become 1 and requests above 102 become 102, the largest int included.
    for (const Case& c : { Case { 50, 50 }, Case { 0, 1 }, Case { -7, 1 }, Case { 1, 1 }, Case { 102, 102 },
                           Case { 103, 102 }, Case { std::numeric_limits<int>::max(), 102 } })
    {
        // The setter clamps at once and raises needsReset; the layer takes the count over in the
        // capture that clears it.
        buffer.requestColumnCount (c.requested);
        EXPECT_TRUE (buffer.needsReset.load());
        EXPECT_EQ (buffer.columnCount.load(), c.used) << c.requested;
        layer.capture (samples.data(), samples.data(), 64);
        EXPECT_FALSE (buffer.needsReset.load());
        EXPECT_EQ (layer.getColumns(), c.used) << c.requested;
        EXPECT_GE (layer.getPosition(), 0.0);
        EXPECT_LT (layer.getPosition(), (double) c.used);
    }

    // A count written past the setter is still clamped when taken over.
    buffer.columnCount.store (500);
    buffer.needsReset.store (true);
    layer.capture (samples.data(), samples.data(), 64);
    EXPECT_EQ (layer.getColumns(), columns);
}

TEST_F (ScopeFixture, EachCapturedSubBlockPublishesTheOldestColumnAndTheScrollOffset)
{
    OscilloscopeLayerProcessor layer (context.provider, buffer);
    buffer.requestColumnCount (10);
    // Ten columns per two seconds: 9600 samples a column.
    layer.setClock (0.5f, 0.0f);
    std::vector<float> samples (512, 0.5f);
    int blocks = 0;
    for (int offset = 0; offset < 144000; offset += 512, ++blocks)
    {
        layer.capture (samples.data(), samples.data(), 512);
        const double position = layer.getPosition();
        // writeIndex names the oldest column, the one after the column written last, wrapping at
        // 10.
        const int expectedOldest = (layer.getLastColumn() + 1) % 10;
        ASSERT_EQ (buffer.writeIndex.load(), expectedOldest) << blocks;
        ASSERT_GE (expectedOldest, 0);
        ASSERT_LT (expectedOldest, 10);
        // scrollOffset is the fractional part of the position: how far into its column the sweep
        // has moved.
        ASSERT_NEAR (buffer.scrollOffset.load(), position - std::floor (position), 1e-6) << blocks;
        ASSERT_GE (buffer.scrollOffset.load(), 0.0f);
        ASSERT_LT (buffer.scrollOffset.load(), 1.0f);
    }
    // After a sweep and a half (282 blocks, 15.04 columns) the column
    // written last is column 5, so column 6 is the oldest.
    EXPECT_EQ (buffer.writeIndex.load(), 6);
}
} // namespace
} // namespace lullspan::OscilloscopeTest
