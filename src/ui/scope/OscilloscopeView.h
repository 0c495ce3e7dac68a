#pragma once

#include "core/product/OscilloscopeBuffer.h"
#include "ui/attributes/kinds/LayerAttributes.h"
#include "ui/attributes/kinds/OscilloscopeViewAttributes.h"
#include "ui/components/ConfigurableElement.h"
#include "ui/services/TimerSlave.h"

#include <memory>
#include <vector>

namespace lullspan
{
// Draws the processed signal as a band of per-column minima and maxima that
// the audio side writes into an OscilloscopeBuffer. The view reads the
// buffer on the message thread on every shared UI tick (20 frames a second)
// without a lock; the audio thread never waits for it.
//
// Modes (style): two lanes, an overlaid band of both channels, a peak
// envelope (optionally in decibels) or, per layer, a fading trace. With
// LOOPED false the newest column is at the right and the picture scrolls
// smoothly by the fraction of a column that the feed has advanced.
//
// A layer colour's blend parameter has no effect: JUCE's graphics context
// offers no alternative blend, and no style sets it.
class OscilloscopeView : public ConfigurableElement, public TimerSlave, public OscilloscopeViewAttributes
{
public:
    static constexpr int maxColumns = OscilloscopeBuffer::defaultColumns;

    // One layer: the buffer it draws and its colours.
    class Layer : public Configurable, public LayerAttributes
    {
    public:
        Layer (const ServiceProvider& provider, OscilloscopeBuffer* data, const StyleWrapper& style);
        ~Layer() override;

        const AttributeRegistry& getAttributeRegistry() const override;

        OscilloscopeBuffer* data;
        bool visible = true;
        bool traceMode = false;
        float threshold = 0.0f;
        bool showThreshold = true;
    };

    OscilloscopeView (const ServiceProvider& provider, const StyleWrapper& style);
    ~OscilloscopeView() override;

    const AttributeRegistry& getAttributeRegistry() const override;

    // The view owns its layers and draws them in the order added.
    Layer& addLayer (std::unique_ptr<Layer> layer);
    int getNumLayers() const noexcept { return static_cast<int> (layers.size()); }
    Layer& getLayer (int index) const { return *layers[static_cast<std::size_t> (index)]; }

    // Repaints while any layer is visible; one last repaint clears the
    // picture once none is.
    virtual void update();
    void tick() override { update(); }

    void resized() override;
    void paint (juce::Graphics& g) override;

    bool isPainting() const noexcept { return painting; }
    bool isSmoothScroll() const noexcept { return smoothScroll; }
    void setSmoothScroll (bool shouldScroll) noexcept { smoothScroll = shouldScroll; }

    // 1 when the view draws one margin column for smooth scrolling.
    int getMarginColumns() const;
    // The columns the view asks its feeds for at its current width.
    int getWantedColumnCount() const;

    // The level mapping of the decibel mode.
    static float toDecibelFraction (float v) noexcept;

private:
    struct Range
    {
        float min = 0.0f;
        float max = 0.0f;
    };

    // What one layer's paint reads of its feed, once.
    struct Frame
    {
        const OscilloscopeBuffer* data = nullptr;
        bool resetting = false;
        int count = 1;
        int start = 0;
        int extra = 0;
    };

    enum class Channels
    {
        both,
        left,
        right
    };

    bool isLooped() const;
    Frame readFrame (const Layer& layer) const;
    juce::Colour layerColour (const Layer& layer) const;
    void takeSnapshot (const Frame& frame, Channels channels);
    void drawLayer (juce::Graphics& g, Layer& layer, const Frame& frame);
    void drawLanes (juce::Graphics& g, const Layer& layer, const Frame& frame);
    void drawCentredBand (juce::Graphics& g, const Layer& layer, const Frame& frame);
    void drawBand (juce::Graphics& g, const Layer& layer, const Frame& frame, const std::vector<Range>& snapshot,
                   juce::Colour colour, float cy, float hh);
    void drawPeakEnvelope (juce::Graphics& g, const Layer& layer, const Frame& frame);
    void drawTrace (juce::Graphics& g, Layer& layer, const Frame& frame);

    bool enabled = true;
    bool painting = false;
    float gain = 1.0f;
    bool frozen = false;
    float laneCentreTop = 0.0f;
    float laneCentreBottom = 0.0f;
    float laneHalfHeight = 0.0f;
    std::vector<Range> leftSnapshot;
    std::vector<Range> rightSnapshot;
    std::vector<std::unique_ptr<Layer>> layers;
    bool smoothScroll = false;
};
} // namespace lullspan
