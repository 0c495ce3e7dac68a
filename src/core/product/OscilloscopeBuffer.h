#pragma once

#include <algorithm>
#include <atomic>
#include <memory>

namespace lullspan
{
// One column of the oscilloscope: the extremes of the samples it covers.
// Written by the audio thread and read by the editor's view without a lock,
// so every field is an atomic (a frame may still mix two sweeps).
struct ScopeColumn
{
    std::atomic<float> minimum { 0.0f };
    std::atomic<float> maximum { 0.0f };
    // 1 once written since the last reset, 0 after a reset.
    std::atomic<float> written { 0.0f };
    std::atomic<float> spare { 0.0f };

    void store (float newMinimum, float newMaximum, float newWritten) noexcept
    {
        minimum.store (newMinimum, std::memory_order_relaxed);
        maximum.store (newMaximum, std::memory_order_relaxed);
        written.store (newWritten, std::memory_order_relaxed);
        spare.store (0.0f, std::memory_order_relaxed);
    }
};

static_assert (sizeof (ScopeColumn) == 16, "a column is four floats");

// The columns the audio side captures and the editor's view reads.
struct OscilloscopeBuffer
{
    static constexpr int defaultColumns = 102;

    OscilloscopeBuffer()
        : left (std::make_unique<ScopeColumn[]> (defaultColumns)), right (std::make_unique<ScopeColumn[]> (defaultColumns))
    {
    }

    std::unique_ptr<ScopeColumn[]> left;
    // May be absent (a single-channel view).
    std::unique_ptr<ScopeColumn[]> right;
    // Fixed for the buffer's life: the arrays hold this many columns.
    const int columns = defaultColumns;
    int reserved = 0;
    // Set by the message thread when an editor opens or the view asks for
    // another column count, cleared by the capture once it has cleared the
    // columns.
    std::atomic<bool> needsReset { false };
    const float fillValue = 0.0f;
    // Sweeps per second, written by the audio side for the view.
    std::atomic<float> frequency { 1.0f };
    // The columns one sweep spans, asked for by the view and taken over by
    // the capture at its next reset; always within 1 ... columns.
    std::atomic<int> columnCount { defaultColumns };
    // Written by the audio side at the end of each captured sub-block: the
    // oldest column (one past the column written last) and the fractional
    // part of the sweep position, so the view can scroll smoothly.
    std::atomic<int> writeIndex { 0 };
    std::atomic<float> scrollOffset { 0.0f };

    // Message thread: a new column count, clamped to what the arrays hold;
    // the capture clears the columns and sweeps across that many from then on.
    void requestColumnCount (int count) noexcept
    {
        columnCount.store (std::clamp (count, 1, defaultColumns), std::memory_order_relaxed);
        needsReset.store (true, std::memory_order_release);
    }
};
} // namespace lullspan
