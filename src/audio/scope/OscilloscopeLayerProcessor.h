#pragma once

#include "audio/base/AudioNode.h"
#include "audio/routine/SharedObjects.h"

namespace lullspan
{
class AudioMath;

// One oscilloscope layer: reduces the output of each sub-block to columns of
// minimum and maximum values and writes them into the shared column arrays,
// sweeping across all columns once per cycle of the scope clock.
class OscilloscopeLayerProcessor : public AudioNode
{
public:
    OscilloscopeLayerProcessor (const ServiceProvider& serviceProvider, OscilloscopeBuffer& buffer);

    // The scope clock of the coming sub-block: sweeps per second and the
    // clock's phase in [0, 1).
    void setClock (float sweepsPerSecond, float clockPhase) noexcept;

    // Draws length samples of the left and right channel (the same pointer
    // twice for a mono signal).
    void capture (const float* left, const float* right, int length) noexcept;

    OscilloscopeBuffer& getBuffer() noexcept { return buffer; }
    double getPosition() const noexcept { return position; }
    int getLastColumn() const noexcept { return lastColumn; }
    int getColumns() const noexcept { return columns; }
    float getFrequency() const noexcept { return frequency; }
    float getPhase() const noexcept { return phase; }

private:
    struct Extremes
    {
        float minimum = 0.0f;
        float maximum = 0.0f;

        void take (float x) noexcept
        {
            minimum = x < minimum ? x : minimum;
            maximum = x > maximum ? x : maximum;
        }

        void restart (float x) noexcept { minimum = maximum = x; }
    };

    void resetColumns() noexcept;
    void drawWide (const float* left, const float* right, int length, double step) noexcept;
    void drawNarrow (const float* left, const float* right, int length, double step) noexcept;
    void writeColumns (int from, int to, const Extremes& l, const Extremes& r) noexcept;
    void publishPosition() noexcept;

    const AudioMath& audioMath;
    OscilloscopeBuffer& buffer;
    int columns = OscilloscopeBuffer::defaultColumns;
    float frequency = 0.0f;
    float phase = 0.0f;
    double position = 0.0;
    int lastColumn = -1;
    Extremes leftExtremes;
    Extremes rightExtremes;
};
} // namespace lullspan
