/*
 * Draws audio scope layers, each reading an OscilloscopeBuffer column ring that the audio thread
 * fills, as two lanes, a centred band, a peak envelope or a fading trace. update gates painting on
 * whether any layer is visible. resized asks each feed for a column count matching the width and
 * lays out the two lanes. paint reads one Frame per layer (reset flag, column count, start index,
 * scroll margin) before drawLayer picks a drawing mode from the attributes. The band modes first
 * copy columns into leftSnapshot and rightSnapshot; the envelope and trace read the atomic columns
 * directly, and the trace also fades each column's written intensity in place.
 */
#include "ui/scope/OscilloscopeView.h"

#include "ui/images/BufferedImageHandler.h"
#include "ui/scope/DecibelMapping.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
namespace
{
// Columns hold whatever the host's input carried, also while the transport
// is stopped: a non-finite value counts as silence, and far-out values are
// drawn where ±16 would be (the lane's clip hides either), which keeps the
// path's coordinates small.
float sane (float v) noexcept
{
    return std::isfinite (v) ? std::clamp (v, -16.0f, 16.0f) : 0.0f;
}

// A remainder that is never negative: posmod (-1, 5) gives -1 % 5 = -1, then 4.
int posmod (int a, int n) noexcept
{
    const int r = a % n;
    return r < 0 ? r + n : r;
}

bool isSilent (float min, float max) noexcept
{
    // A column within ±0.00001 on both sides counts as silent, which drawBand uses for its clear
    // line.
    return min >= -0.00001f && max <= 0.00001f;
}

juce::Colour scaledAlpha (juce::Colour c, float factor)
{
    // For example, alpha 200 at factor 0.625 gives 125; the 255 cap keeps factors above 1 from
    // overflowing the byte.
    return c.withAlpha ((juce::uint8) std::min (255, juce::roundToInt ((float) c.getAlpha() * factor)));
}
} // namespace

//==============================================================================
OscilloscopeView::Layer::Layer (const ServiceProvider& provider, OscilloscopeBuffer* feed, const StyleWrapper& style)
    : data (feed)
{
    // An empty resolved set leaves the layer's existing lists in place.
    AttributeListSet resolved = style.resolve (provider);
    if (! resolved.empty())
        replaceLists (std::move (resolved));
}

OscilloscopeView::Layer::~Layer() = default;

const AttributeRegistry& OscilloscopeView::Layer::getAttributeRegistry() const
{
    return LayerAttributes::registryWithBaseEntries();
}

//==============================================================================
OscilloscopeView::OscilloscopeView (const ServiceProvider& serviceProvider, const StyleWrapper& style)
    : ConfigurableElement (serviceProvider), TimerSlave (serviceProvider)
{
    // Defaults for a style that resolves to no lists (a style replaces them).
    setAttribute (VIEW_MODE, 0);
    setAttribute (DRAW_LEFTCHANNEL, true);
    setAttribute (DRAW_RIGHTCHANNEL, true);
    setAttribute (LOOPED, true);
    // The view takes no clicks, for itself or its children.
    setInterceptsMouseClicks (false, false);
    serviceProvider.getService<BufferedImageHandler> (ServiceDomain::Editor)->addComponent (*this);
    setStyle (style);
    // Together with a non-looped view, this turns on the one-column margin of getMarginColumns.
    smoothScroll = true;
}

OscilloscopeView::~OscilloscopeView()
{
    layers.clear();
}

const AttributeRegistry& OscilloscopeView::getAttributeRegistry() const
{
    return OscilloscopeViewAttributes::registryWithBaseEntries();
}

OscilloscopeView::Layer& OscilloscopeView::addLayer (std::unique_ptr<Layer> layer)
{
    // A null layer is caught only by the debug assertion.
    jassert (layer != nullptr);
    layers.push_back (std::move (layer));
    return *layers.back();
}

float OscilloscopeView::toDecibelFraction (float v) noexcept
{
    // 1 gives (0 + 60) / 60 = 1; 0.5 gives (-6 + 60) / 60 = 0.9.
    return decibelFraction (v);
}

bool OscilloscopeView::isLooped() const
{
    const auto* value = getSelectedList().find (LOOPED.getId());
    // A missing LOOPED entry, or one that is not a bool, counts as looped.
    return value == nullptr || ! value->holds<AttributeType::BOOL>() || value->get<AttributeType::BOOL>();
}

int OscilloscopeView::getMarginColumns() const
{
    // The extra column lets paint shift the image left by up to one pixel without exposing an
    // empty edge.
    return smoothScroll && ! isLooped() ? 1 : 0;
}

int OscilloscopeView::getWantedColumnCount() const
{
    // drawBand reads columns 0 through width + margin, hence the +1; a width of 300 with a margin
    // asks for 302, clamped to [1, maxColumns].
    return std::clamp (getWidth() + 1 + getMarginColumns(), 1, maxColumns);
}

void OscilloscopeView::update()
{
    // While any layer is visible, every update repaints. When all become hidden, one last repaint
    // runs with painting false, so paint draws nothing.
    const bool anyVisible = std::any_of (layers.begin(), layers.end(), [] (const auto& l) { return l->visible; });
    if (anyVisible)
    {
        painting = true;
        repaint();
    }
    else if (painting)
    {
        painting = false;
        repaint();
    }
}

void OscilloscopeView::resized()
{
    if (! enabled)
        return;

    // The feeds hold at most maxColumns; wider views draw their last
    // columns from what there is (see drawBand).
    const int count = getWantedColumnCount();
    for (auto& layer : layers)
        if (layer->data != nullptr && layer->data->columnCount.load (std::memory_order_relaxed) != count)
            layer->data->requestColumnCount (count);

    // Lanes centre at a quarter and three quarters of the height, each 4 px short of a quarter
    // high: height 200 gives centres 50 and 150 with half-height 46.
    const auto h = (float) getHeight();
    laneCentreTop = h * 0.25f;
    laneCentreBottom = 3.0f * h * 0.25f;
    laneHalfHeight = h * 0.25f - 4.0f;
}

OscilloscopeView::Frame OscilloscopeView::readFrame (const Layer& layer) const
{
    Frame f;
    f.data = layer.data;
    // Read once per layer and paint: the audio thread may clear it at any
    // moment, and a snapshot skipped for a reset must not be drawn later.
    f.resetting = f.data->needsReset.load (std::memory_order_acquire);
    // At least 1, so the later modulo by count never divides by zero.
    f.count = std::clamp (f.data->columnCount.load (std::memory_order_relaxed), 1, maxColumns);
    // A looped view draws from column 0; a scrolling one starts at the write index wrapped into
    // [0, count).
    f.start = isLooped() ? 0 : posmod (f.data->writeIndex.load (std::memory_order_relaxed), f.count);
    f.extra = getMarginColumns();
    return f;
}

juce::Colour OscilloscopeView::layerColour (const Layer& layer) const
{
    // The frozen colour applies only when the layer's selected list sets it; otherwise the normal
    // colour stays.
    if (frozen && layer.getSelectedList().contains (Layer::FROZEN_COLOUR.getId()))
        return layer.getAttribute (Layer::FROZEN_COLOUR).colour;
    return layer.getAttribute (Layer::COLOUR).colour;
}

void OscilloscopeView::takeSnapshot (const Frame& frame, Channels channels)
{
    // A resetting frame leaves the previous snapshots untouched.
    if (frame.resetting)
        return;

    const auto copy = [&frame] (const ScopeColumn* columns, std::vector<Range>& snapshot)
    {
        snapshot.resize ((std::size_t) frame.count);
        for (int i = 0; i < frame.count; ++i)
        {
            const auto& c = columns[(frame.start + i) % frame.count];
            snapshot[(std::size_t) i] = { sane (c.minimum.load (std::memory_order_relaxed)),
                                          sane (c.maximum.load (std::memory_order_relaxed)) };
        }
    };

    if (channels != Channels::right)
        copy (frame.data->left.get(), leftSnapshot);
    // A mono feed has no right columns, so rightSnapshot keeps its old contents.
    if (channels != Channels::left && frame.data->right != nullptr)
        copy (frame.data->right.get(), rightSnapshot);
}

void OscilloscopeView::paint (juce::Graphics& g)
{
    if (! enabled || ! painting || layers.empty() || getWidth() < 1)
        return;

    for (auto& layer : layers)
    {
        if (! layer->visible || layer->data == nullptr)
            continue;
        const Frame frame = readFrame (*layer);
        // Each layer's scroll translation is undone before the next layer draws.
        juce::Graphics::ScopedSaveState saved (g);
        if (frame.extra == 1)
        {
            const float offset = frame.data->scrollOffset.load (std::memory_order_relaxed);
            // The offset is clamped to [0, 1] and taken as 0 when not finite, then shifts the
            // image left.
            g.addTransform (juce::AffineTransform::translation (std::isfinite (offset) ? -std::clamp (offset, 0.0f, 1.0f) : 0.0f,
                                                                0.0f));
        }
        drawLayer (g, *layer, frame);
    }
}

void OscilloscopeView::drawLayer (juce::Graphics& g, Layer& layer, const Frame& frame)
{
    const int mode = getAttribute (VIEW_MODE);
    // Order of precedence: trace layers, then decibel mode or view mode 2 as an envelope, then two
    // lanes when both channels are on in mode 0, and a centred band otherwise.
    if (layer.traceMode)
        drawTrace (g, layer, frame);
    else if (getAttribute (DYNAMICS_MODE) || mode == 2)
        drawPeakEnvelope (g, layer, frame);
    else if (getAttribute (DRAW_LEFTCHANNEL) && getAttribute (DRAW_RIGHTCHANNEL) && mode == 0)
        drawLanes (g, layer, frame);
    else
        drawCentredBand (g, layer, frame);
}

void OscilloscopeView::drawLanes (juce::Graphics& g, const Layer& layer, const Frame& frame)
{
    takeSnapshot (frame, Channels::both);
    const auto colour = layerColour (layer);
    drawBand (g, layer, frame, leftSnapshot, colour, laneCentreTop, laneHalfHeight);
    if (frame.data->right != nullptr)
        drawBand (g, layer, frame, rightSnapshot, colour, laneCentreBottom, laneHalfHeight);
}

void OscilloscopeView::drawCentredBand (juce::Graphics& g, const Layer& layer, const Frame& frame)
{
    const float cy = (float) getHeight() * 0.5f;
    const float hh = (float) getHeight() * 0.5f - 1.0f;
    const auto colour = layerColour (layer);

    // In mode 1 both channels overlay; otherwise left alone, or right alone when present, and
    // nothing if neither applies.
    if (getAttribute (VIEW_MODE) == 1)
    {
        // Both channels in one place, each at 62.5 % of the alpha, so their
        // overlap is denser.
        takeSnapshot (frame, Channels::both);
        const auto each = scaledAlpha (colour, 0.625f);
        drawBand (g, layer, frame, leftSnapshot, each, cy, hh);
        if (frame.data->right != nullptr)
            drawBand (g, layer, frame, rightSnapshot, each, cy, hh);
    }
    else if (getAttribute (DRAW_LEFTCHANNEL))
    {
        takeSnapshot (frame, Channels::left);
        drawBand (g, layer, frame, leftSnapshot, colour, cy, hh);
    }
    else if (getAttribute (DRAW_RIGHTCHANNEL) && frame.data->right != nullptr)
    {
        takeSnapshot (frame, Channels::right);
        drawBand (g, layer, frame, rightSnapshot, colour, cy, hh);
    }
}

void OscilloscopeView::drawBand (juce::Graphics& g, const Layer& layer, const Frame& frame,
                                 const std::vector<Range>& snapshot, juce::Colour colour, float cy, float hh)
{
    g.setColour (colour);
    const bool lineWhenClear = layer.getAttribute (Layer::DRAW_LINE_WHEN_CLEAR);

    // While resetting, only the optional flat line at the feed's fill value is drawn, capped at
    // the top of the band.
    if (frame.resetting)
    {
        if (lineWhenClear)
        {
            const float y = cy - std::min (1.0f, frame.data->fillValue) * hh + 0.5f;
            g.drawLine (0.0f, y, (float) (getWidth() + frame.extra), y);
        }
        return;
    }

    // A view wider than the feed draws as many columns as the feed has.
    const int n = std::min (getWidth() + frame.extra, (int) snapshot.size() - 1);
    if (n < 1)
        return;

    // Non-silent columns grow half a pixel each way. Silent ones grow by c, which makes a 1 px
    // line when DRAW_LINE_WHEN_CLEAR is set and nothing otherwise.
    const float c = lineWhenClear ? 0.5f : 0.0f;
    const auto offset = [&] (int i) { return isSilent (snapshot[(size_t) i].min, snapshot[(size_t) i].max) ? c : 0.5f; };
    const auto top = [&] (int i) { return cy - gain * snapshot[(size_t) i].max * hh - offset (i); };
    const auto bottom = [&] (int i) { return cy - gain * snapshot[(size_t) i].min * hh + offset (i); };

    {
        juce::Graphics::ScopedSaveState saved (g);
        // The fill is clipped to the band's rows and the first n columns.
        if (g.reduceClipRegion (0, (int) (cy - hh), n, (int) (2.0f * hh) + 1))
        {
            juce::Path path;
            // The top edge runs left to right, taking the higher of each pair of neighbouring
            // tops. The bottom edge runs back right to left, taking the lower of neighbouring
            // bottoms, so steep changes between columns leave no gaps.
            path.startNewSubPath (0.0f, top (0));
            for (int i = 1; i <= n; ++i)
                path.lineTo ((float) i, std::min (top (i), top (i - 1)));
            float previous = bottom (n - 1);
            for (int e = n; e >= 0; --e)
            {
                const float b = bottom (std::max (e - 1, 0));
                path.lineTo ((float) e, std::max (b, previous));
                previous = b;
            }
            path.lineTo (0.0f, std::max (bottom (0), top (n)));
            path.closeSubPath();
            g.fillPath (path);
        }
    }

    if (layer.getAttribute (Layer::DRAW_CLIPPING))
    {
        g.setColour (layer.getAttribute (Layer::CLIPPING_COLOUR));
        // Clip marks sit just outside the band's top and bottom edges.
        const float topMark = std::floor (cy - hh) - 0.5f;
        const float bottomMark = std::ceil (cy + hh);
        for (int i = 0; i <= n; ++i)
        {
            // Values beyond ±1 survive sane up to ±16, so clipping is still detected.
            if (snapshot[(size_t) i].max > 1.0f)
                g.fillRect (juce::Rectangle<float> ((float) i - 0.5f, topMark, 2.0f, 1.5f));
            if (snapshot[(size_t) i].min < -1.0f)
                g.fillRect (juce::Rectangle<float> ((float) i - 0.5f, bottomMark, 2.0f, 1.5f));
        }
    }
}

void OscilloscopeView::drawPeakEnvelope (juce::Graphics& g, const Layer& layer, const Frame& frame)
{
    const bool drawLeft = getAttribute (DRAW_LEFTCHANNEL);
    const bool drawRight = getAttribute (DRAW_RIGHTCHANNEL);
    if (! (drawLeft || drawRight) || frame.resetting)
        return;

    // A missing right channel is skipped: a right-only envelope of a mono
    // feed draws nothing, and both channels become the left one.
    const ScopeColumn* a = drawLeft ? frame.data->left.get() : frame.data->right.get();
    const ScopeColumn* b = drawLeft && drawRight ? frame.data->right.get() : a;
    if (a == nullptr)
        return;
    if (b == nullptr)
        b = a;

    const bool decibels = getAttribute (DYNAMICS_MODE);
    const int width = getWidth();
    // Height plus one places a zero level just below the last row.
    const auto h1 = (float) (getHeight() + 1);
    const auto y = [&] (int i)
    {
        const int k = (frame.start + i) % frame.count;
        const float lo = std::min (sane (a[k].minimum.load (std::memory_order_relaxed)),
                                   sane (b[k].minimum.load (std::memory_order_relaxed)));
        const float hi = std::max (sane (a[k].maximum.load (std::memory_order_relaxed)),
                                   sane (b[k].maximum.load (std::memory_order_relaxed)));
        // The peak magnitude across both channels, scaled by gain. In decibel mode 0.5 becomes
        // 0.9, which puts the edge at 0.1 of h1 from the top.
        float v = std::max (std::abs (lo), std::abs (hi)) * gain;
        if (decibels)
            v = decibelFraction (v);
        return (1.0f - std::min (1.0f, v)) * h1;
    };

    juce::Path path;
    const float y0 = y (0);
    // Starting at x = -1 covers the left edge; the path closes along h1, below the view.
    path.startNewSubPath (-1.0f, y0);
    path.lineTo (0.0f, y0);
    for (int i = 1; i <= width; ++i)
        path.lineTo ((float) i, y (i));
    path.lineTo ((float) width, h1);
    path.lineTo (0.0f, h1);
    path.closeSubPath();
    g.setColour (layerColour (layer));
    g.fillPath (path);

    if (layer.getAttribute (Layer::DRAW_CLIPPING))
    {
        g.setColour (layer.getAttribute (Layer::CLIPPING_COLOUR));
        const auto clips = [] (const ScopeColumn& c)
        {
            return sane (c.maximum.load (std::memory_order_relaxed)) > 1.0f
                   || sane (c.minimum.load (std::memory_order_relaxed)) < -1.0f;
        };
        for (int i = 0; i <= width; ++i)
        {
            const int k = (frame.start + i) % frame.count;
            // Clip marks sit along the top edge, for either channel.
            if (clips (a[k]) || clips (b[k]))
                g.fillRect (juce::Rectangle<float> ((float) i - 0.5f, 0.0f, 2.0f, 1.5f));
        }
    }
}

void OscilloscopeView::drawTrace (juce::Graphics& g, Layer& layer, const Frame& frame)
{
    const int w = getWidth();
    const int h = getHeight();

    if (! frame.resetting)
    {
        const float rate = frame.data->frequency.load (std::memory_order_relaxed);
        // A rate that is not a number or negative would make columns brighten.
        const float fading = rate >= 0.0f && rate <= 10.0f ? 1.0f - std::min (10.0f, rate) / 20.0f : 1.0f;
        const bool decibels = getAttribute (DYNAMICS_MODE);
        const auto colour = layerColour (layer);
        const auto y = [&] (const ScopeColumn& c)
        {
            float v = (sane (c.minimum.load (std::memory_order_relaxed)) + sane (c.maximum.load (std::memory_order_relaxed)))
                      * 0.5f;
            if (decibels)
                v = decibelFraction (v);
            // Maps the mean of the column's minimum and maximum: 1 gives y = 1 and -1 gives 2h -
            // 1.
            return (float) h - std::clamp (v, -1.0f, 1.0f) * (float) (h - 1);
        };
        const auto stopColour = [&colour] (float intensity)
        {
            return colour.withAlpha ((juce::uint8) std::clamp (juce::roundToInt (intensity * (float) colour.getAlpha()), 0, 255));
        };

        struct Segment
        {
            juce::Path path;
            juce::ColourGradient gradient;
            int stops = 0;
        };
        std::vector<Segment> segments;
        const auto newSegment = [&] (float x, float yStart)
        {
            Segment s;
            // Each gradient spans x 0 to w and begins with a transparent stop at 0, which counts
            // as the segment's first stop.
            s.gradient = juce::ColourGradient (colour.withAlpha ((juce::uint8) 0), 0.0f, 0.0f, colour.withAlpha ((juce::uint8) 0),
                                               (float) w, 0.0f, false);
            s.gradient.clearColours();
            s.gradient.addColour (0.0, colour.withAlpha ((juce::uint8) 0));
            s.stops = 1;
            s.path.startNewSubPath (x, yStart);
            segments.push_back (std::move (s));
        };

        const auto& columns = frame.data->left;
        // The first segment starts at x = -1 from the value of the last visible column.
        newSegment (-1.0f, y (columns[(std::size_t) ((frame.start + w - 1) % frame.count)]));
        float prev = -1.0f;
        for (int i = 0; i < w; ++i)
        {
            auto& column = columns[(std::size_t) ((frame.start + i) % frame.count)];
            float expected = column.written.load (std::memory_order_relaxed);
            const float cur = std::isfinite (expected) ? expected : 0.0f;
            // Fade it, unless the audio thread has written the column since
            // it was read: then its fresh intensity stays.
            column.written.compare_exchange_strong (expected, cur * fading, std::memory_order_relaxed);

            // A fall in intensity, or a rise from zero, starts a new path at the previous x with
            // its own gradient; otherwise the current path and gradient extend.
            if (prev > cur || (prev == 0.0f && cur > 0.0f))
            {
                newSegment ((float) (i - 1), y (column));
                segments.back().gradient.addColour ((double) (i - 1) / (double) w, stopColour (cur));
            }
            else
            {
                segments.back().path.lineTo ((float) i, y (column));
                segments.back().gradient.addColour ((double) i / (double) w, stopColour (cur));
            }
            ++segments.back().stops;
            prev = cur;
        }

        const juce::PathStrokeType stroke (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        for (auto& s : segments)
        {
            // A segment holding only its initial transparent stop has no line to stroke.
            if (s.stops < 2)
                continue;
            g.setGradientFill (s.gradient);
            g.strokePath (s.path, stroke);
        }
    }

    if (layer.showThreshold)
    {
        g.setColour (layer.getAttribute (Layer::THRESHOLD_COLOUR));
        // The line is at h - (h - 1) × threshold, truncated: height 100 at threshold 0.5 gives
        // 50.5, drawn at row 50.
        if (w > 0)
            g.fillRect (juce::Rectangle<float> (0.0f, (float) (int) ((float) h - (float) (h - 1) * layer.threshold), (float) w,
                                                1.0f));
    }
}
} // namespace lullspan
