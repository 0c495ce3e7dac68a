#pragma once

#include "core/services/Service.h"

#include <memory>

namespace lullspan
{
// One column of the oscilloscope: the extremes of the samples it covers.
struct ScopeColumn
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    // 1 once written since the last reset, 0 after a reset.
    float written = 0.0f;
    float spare = 0.0f;
};

// The columns the audio side captures and the editor's view reads.
struct OscilloscopeBuffer
{
    static constexpr int defaultColumns = 102;

    OscilloscopeBuffer()
        : left (std::make_unique<ScopeColumn[]> (defaultColumns)), right (std::make_unique<ScopeColumn[]> (defaultColumns))
    {
    }

    std::unique_ptr<ScopeColumn[]> left;
    std::unique_ptr<ScopeColumn[]> right;
    int columns = defaultColumns;
    bool needsReset = false;
    float fillValue = 0.0f;
    // Sweeps per second.
    float frequency = 1.0f;
};

// What the audio side publishes for the editor. Plain values written by the
// audio thread and read by the editor's timer: a stale or torn read only
// delays the display.
class SharedObjects : public Service
{
public:
    // The effect's on/off level (the fade port's first value), 0 to 1.
    float activeAmount = 0.0f;
    OscilloscopeBuffer oscilloscopeData;
};
} // namespace lullspan
