#pragma once

#include "audio/math/AudioMath.h"
#include "audio/scope/OscilloscopeLayerProcessor.h"
#include "ui/images/BufferedImageHandler.h"
#include "ui/scope/OscilloscopeView.h"
#include "ui/services/TimerSlaves.h"
#include "ui/style/StylesCache.h"

#include <cmath>
#include <memory>
#include <vector>

namespace lullspan::test
{
// What an oscilloscope view needs around it, for the tests, the stress test
// and the paint benchmark: the audio context with the real capture feeding a
// shared buffer, and the editor services the view looks up.
struct ScopeTestRig
{
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
    // One bar per sweep at 120 bpm: a sweep takes two seconds.
    static constexpr float sweepsPerSecond = 0.5f;

    explicit ScopeTestRig (bool stereo = true)
        : audioMath (provider.addService (ServiceDomain::Shared, std::make_unique<AudioMath> (provider)))
    {
        audioMath.setSampleRate (sampleRate, blockSize);
        slaves = &provider.addService (ServiceDomain::Editor, std::make_unique<TimerSlaves> (provider));
        images = &provider.addService (ServiceDomain::Editor, std::make_unique<BufferedImageHandler>());
        provider.addService (ServiceDomain::Editor, std::make_unique<StylesCache> (provider));
        if (! stereo)
            buffer.right.reset();
        capture = std::make_unique<OscilloscopeLayerProcessor> (provider, buffer);
        capture->setClock (sweepsPerSecond, 0.0f);
        buffer.frequency.store (sweepsPerSecond);
        left.resize (blockSize);
        right.resize (blockSize);
    }

    ~ScopeTestRig()
    {
        capture.reset();
        provider.closeLevel (ServiceDomain::Editor);
    }

    // A view with the given style list and one layer on the buffer.
    std::unique_ptr<OscilloscopeView> makeView (AttributeList viewStyle, AttributeList layerStyle, int width = 100,
                                                int height = 64)
    {
        auto view = std::make_unique<OscilloscopeView> (provider, StyleWrapper());
        view->replaceLists ({ std::move (viewStyle) });
        auto layer = std::make_unique<OscilloscopeView::Layer> (provider, &buffer, StyleWrapper());
        layer->replaceLists ({ std::move (layerStyle) });
        view->addLayer (std::move (layer));
        view->setBounds (0, 0, width, height);
        return view;
    }

    // A click on every beat at 120 bpm: a decaying 1 kHz burst, the right
    // channel quieter and slower to decay.
    static float click (long sample, bool rightChannel)
    {
        const long sinceBeat = sample % (long) (sampleRate / 2.0);
        const double t = (double) sinceBeat / sampleRate;
        const double decay = std::exp (-t / (rightChannel ? 0.06 : 0.03));
        const double level = rightChannel ? 0.55 : 0.9;
        return (float) (level * decay * std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * t));
    }

    // Runs the capture over the given time of the click, block by block.
    void feedClick (double seconds)
    {
        const long total = (long) (seconds * sampleRate);
        for (long done = 0; done < total; done += blockSize)
        {
            const int n = (int) std::min<long> (blockSize, total - done);
            for (int i = 0; i < n; ++i)
            {
                left[(size_t) i] = click (position + i, false);
                right[(size_t) i] = click (position + i, true);
            }
            capture->capture (left.data(), right.data(), n);
            position += n;
        }
    }

    // Runs the capture over a square wave of the amplitude (one sample up,
    // one down) for the given number of columns of the sweep.
    void feedSquare (float amplitude, double columns)
    {
        const int samples = (int) std::lround (columns * samplesPerColumn());
        for (int done = 0; done < samples; done += blockSize)
        {
            const int n = std::min (blockSize, samples - done);
            for (int i = 0; i < n; ++i)
                left[(size_t) i] = right[(size_t) i] = ((position + i) % 2 == 0 ? amplitude : -amplitude);
            capture->capture (left.data(), right.data(), n);
            position += n;
        }
    }

    double samplesPerColumn() const
    {
        return sampleRate / (double) sweepsPerSecond / (double) buffer.columnCount.load();
    }

    // One capture call that only adopts a pending reset.
    void adoptReset() { capture->capture (left.data(), right.data(), 0); }

    ServiceProvider provider;
    AudioMath& audioMath;
    TimerSlaves* slaves = nullptr;
    BufferedImageHandler* images = nullptr;
    OscilloscopeBuffer buffer;
    std::unique_ptr<OscilloscopeLayerProcessor> capture;
    std::vector<float> left, right;
    long position = 0;
};
} // namespace lullspan::test
