/*
 * Assembles the product's graph and runs it one sub-block at a time. The input is copied into the
 * main block, the fade and transport gate advance, and the equal-power mix drives the band split.
 * The band selector sends the middle band through the slow-down and the other two bands through
 * bypasses. Members are built in declaration order, so the clients and the multiband exist before
 * the lambda and dryWet use them.
 */
#include "audio/routine/ProductGraph.h"

#include "audio/math/AudioMath.h"

#include <algorithm>

namespace lullspan
{
ProductGraph::ProductGraph (const ServiceProvider& serviceProvider, AllPorts& allPorts, const GraphStates& states,
                            AbstractValueSmootherProcessor* smootherProcessor, SharedObjects* sharedObjects,
                            int historyCapacity)
    : ports (allPorts),
      audioMath (*serviceProvider.getService<AudioMath> (ServiceDomain::Shared)),
      smoothers (smootherProcessor),
      shared (sharedObjects),
      fade (serviceProvider, states.powerOn, states.fadeIn, states.fadeOut, allPorts.fade),
      transportGate (serviceProvider),
      slowDown (serviceProvider, allPorts.middleBand, states.loopLength, states.mode, allPorts.fade,
                states.smoothLength, historyCapacity),
      lowClient (serviceProvider, allPorts.lowBand),
      highClient (serviceProvider, allPorts.highBand),
      multiband (serviceProvider, allPorts.split,
                 { states.splitLowSlope, states.splitHighSlope, states.selectedBand, states.soloBand },
                 { allPorts.main, allPorts.lowBand, allPorts.middleBand, allPorts.highBand },
                 [this] (Defs::Band band) -> AudioClient&
                 {
                     // The middle band, and any value outside the three bands, goes to the
                     // slow-down.
                     switch (band)
                     {
                         case Defs::Band::low: return lowClient;
                         case Defs::Band::high: return highClient;
                         case Defs::Band::middle:
                         default: return slowDown;
                     }
                 }),
      dryWet (serviceProvider, allPorts.main, allPorts.dry, allPorts.mix.port, allPorts.fade, transportGate.getPort(),
              multiband)
{
}

void ProductGraph::reset()
{
    dryWet.reset();
}

void ProductGraph::processSubBlock (juce::AudioBuffer<float>& buffer, int offset, int length, int numInputChannels,
                                    int numOutputChannels) noexcept
{
    const int channels = buffer.getNumChannels();
    // An empty buffer or an offset past its end processes nothing and leaves the buffer unchanged.
    if (channels <= 0 || offset < 0 || offset > buffer.getNumSamples())
        return;
    // For example, with 512 samples, offset 500 and length 64, n is 12, or less if maxSubBlockSize
    // is smaller.
    const int n = std::clamp (length, 0, std::min (maxSubBlockSize, buffer.getNumSamples() - offset));

    if (smoothers != nullptr)
        smoothers->process (n);

    // The host's input goes straight into the main block: nothing else reads
    // it, so a separate copy of it would only cost a pass over the block.
    auto& main = ports.main;
    const float* inLeft = buffer.getReadPointer (0, offset);
    // With one input channel, both sides read channel 0.
    const float* inRight = buffer.getReadPointer (std::min (numInputChannels, channels) >= 2 ? 1 : 0, offset);
    std::copy (inLeft, inLeft + n, main.left);
    std::copy (inRight, inRight + n, main.right);
    main.perSample = true;

    // The fade only advances while the host plays, so it holds its level while the transport is
    // stopped.
    if (audioMath.isPlaying())
        fade.step (n);
    transportGate.step (n);

    dryWet.process (n);

    // Published after the mix, even when n is zero.
    if (shared != nullptr)
        shared->activeAmount = ports.fade.first();

    if (n == 0)
        return;
    main.expand (n);
    std::copy (main.left, main.left + n, buffer.getWritePointer (0, offset));
    // A mono output keeps only the left result.
    if (numOutputChannels > 1 && channels > 1)
        std::copy (main.right, main.right + n, buffer.getWritePointer (1, offset));
}

void addSmoothedPorts (AbstractValueSmootherProcessor& smoothers, AllPorts& ports)
{
    // All three ports use the same parameters.
    const ValueSmoother::Parameters parameters { -0.25f };
    smoothers.addValue (ports.split.low, parameters);
    smoothers.addValue (ports.split.high, parameters);
    smoothers.addValue (ports.mix, parameters);
}
} // namespace lullspan
