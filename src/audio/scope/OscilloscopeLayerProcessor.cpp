/*
 * Reduces each sub-block of output to per-column minimum and maximum pairs in a shared buffer. The
 * step, in columns per sample, comes from the clock. capture applies any reset the editor asked
 * for, then draws with drawWide when a sample spans a column or more and with drawNarrow
 * otherwise, and finally publishes the next write column and the scroll fraction. The position and
 * lastColumn carry over between sub-blocks.
 */
#include "audio/scope/OscilloscopeLayerProcessor.h"

#include "audio/math/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
namespace
{
// position modulo columns, in [0, columns).
double wrapPosition (double position, int columns) noexcept
{
    double p = std::fmod (position, (double) columns);
    if (p < 0.0)
        p += columns;
    // fmod of a tiny negative value plus columns can round to exactly columns, and that case maps
    // to 0.
    return p < (double) columns ? p : 0.0;
}
} // namespace

OscilloscopeLayerProcessor::OscilloscopeLayerProcessor (const ServiceProvider& serviceProvider,
                                                        OscilloscopeBuffer& scopeBuffer)
    : AudioNode (serviceProvider),
      audioMath (*serviceProvider.getService<AudioMath> (ServiceDomain::Shared)),
      buffer (scopeBuffer),
      columns (scopeBuffer.columns)
{
}

void OscilloscopeLayerProcessor::setClock (float sweepsPerSecond, float clockPhase) noexcept
{
    frequency = sweepsPerSecond;
    phase = clockPhase;
}

void OscilloscopeLayerProcessor::resetColumns() noexcept
{
    // The column count comes from the buffer's shared count, clamped to 1 to defaultColumns;
    // lastColumn and the position are then pulled into the new width.
    columns = std::clamp (buffer.columnCount.load (std::memory_order_relaxed), 1, OscilloscopeBuffer::defaultColumns);
    lastColumn = std::min (lastColumn, columns - 1);
    position = wrapPosition (position, columns);
    for (int i = 0; i < OscilloscopeBuffer::defaultColumns; ++i)
    {
        buffer.left[(size_t) i].store (buffer.fillValue, buffer.fillValue, 0.0f);
        if (buffer.right != nullptr)
            buffer.right[(size_t) i].store (buffer.fillValue, buffer.fillValue, 0.0f);
    }
}

void OscilloscopeLayerProcessor::writeColumns (int from, int to, const Extremes& l, const Extremes& r) noexcept
{
    // The range is clamped to the active columns, and a from above to writes nothing.
    for (int c = std::max (0, from); c <= std::min (to, columns - 1); ++c)
    {
        buffer.left[(size_t) c].store (l.minimum, l.maximum, 1.0f);
        if (buffer.right != nullptr)
            buffer.right[(size_t) c].store (r.minimum, r.maximum, 1.0f);
    }
}

void OscilloscopeLayerProcessor::capture (const float* left, const float* right, int length) noexcept
{
    // The exchange clears the request as it reads it, so each request causes one reset.
    if (buffer.needsReset.exchange (false, std::memory_order_acq_rel))
        resetColumns();

    // For example, 400 columns at 0.5 sweeps per second and 48000 Hz give a step of about 0.0042,
    // or about 240 samples per column, so drawNarrow is used.
    const double step = (double) columns * (double) frequency / audioMath.getSampleRate();
    // A zero frequency gives a step of 0, so nothing is drawn and the position is not published.
    if (left == nullptr || length <= 0 || ! std::isfinite (step) || step <= 0.0)
        return;
    if (right == nullptr)
        right = left;
    // The position is only ever moved by finite steps, but keep it in range
    // whatever the clock did before.
    if (! (position >= 0.0 && position < (double) columns))
        position = wrapPosition (std::isfinite (position) ? position : 0.0, columns);

    if (step >= 1.0)
        drawWide (left, right, length, step);
    else
        drawNarrow (left, right, length, step);
    publishPosition();
}

void OscilloscopeLayerProcessor::publishPosition() noexcept
{
    // This is the column after the last one written; it wraps to 0 both after the last column and
    // after a wrap, where lastColumn is -1.
    buffer.writeIndex.store ((lastColumn + 1) % columns, std::memory_order_relaxed);
    // A fraction just below 1 rounds to 1.0f; the view expects [0, 1).
    const float fraction = (float) (position - std::floor (position));
    buffer.scrollOffset.store (std::min (fraction, std::nextafter (1.0f, 0.0f)), std::memory_order_relaxed);
}

// A sample spans at least one column: every column the position passes
// takes the extremes held when it is entered.
void OscilloscopeLayerProcessor::drawWide (const float* left, const float* right, int length, double step) noexcept
{
    int start = 0;
    // For example, with 100 columns, step 2 and 512 samples, 1024 columns exceed 100, so k is 52
    // and the first 460 samples only move the position, by 920 columns modulo 100.
    if ((double) columns < std::floor ((double) length * step))
    {
        // The sub-block covers more than a sweep: only its tail stays visible.
        const int k = (int) ((double) columns / step) + 2;
        if (length - k > 0)
        {
            position = wrapPosition (position + (double) (length - k) * step, columns);
            // Set one below the current column, so the first drawn sample writes from that column.
            lastColumn = (int) position - 1;
            start = length - k;
        }
    }

    for (int i = start; i < length; ++i)
    {
        const int c = std::min ((int) position, columns - 1);
        // Columns passed since the previous sample get that sample's extremes, held until the
        // position reaches them.
        writeColumns (lastColumn + 1, c, leftExtremes, rightExtremes);
        lastColumn = c;
        leftExtremes.restart (left[i]);
        rightExtremes.restart (right[i]);
        position += step;
        if (position >= (double) columns)
        {
            // On a wrap, the rest of the sweep takes the current sample's extremes.
            writeColumns (c + 1, columns - 1, leftExtremes, rightExtremes);
            position = wrapPosition (position - (double) columns, columns);
            lastColumn = -1;
        }
    }
}

// Several samples per column: a column is written when the position enters
// it, with the extremes since the previous column was entered.
void OscilloscopeLayerProcessor::drawNarrow (const float* left, const float* right, int length, double step) noexcept
{
    for (int i = 0; i < length; ++i)
    {
        const int c = std::min ((int) position, columns - 1);
        // The sample is taken before the column check, so a newly entered column gets the extremes
        // including this sample, and accumulation then restarts from it.
        leftExtremes.take (left[i]);
        rightExtremes.take (right[i]);
        if (c != lastColumn)
        {
            if (c >= 0)
                writeColumns (c, c, leftExtremes, rightExtremes);
            lastColumn = c;
            leftExtremes.restart (left[i]);
            rightExtremes.restart (right[i]);
        }
        position += step;
        if (position >= (double) columns)
        {
            position -= (double) columns;
            // With -1, the next sample counts as entering a column even when columns is 1.
            lastColumn = -1;
        }
    }
}
} // namespace lullspan
