#pragma once

#include "core/product/OscilloscopeBuffer.h"
#include "core/services/Service.h"

#include <atomic>

namespace lullspan
{
// What the audio side publishes for the editor of one instance. Written by
// the audio thread, read by the editor's timer tick.
class SharedObjects : public Service
{
public:
    // The effect's on/off level (the fade port's first value), 0 to 1.
    std::atomic<float> activeAmount { 0.0f };
    OscilloscopeBuffer oscilloscopeData;
};
} // namespace lullspan
