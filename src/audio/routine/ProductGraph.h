#pragma once

#include "audio/mix/Bypass.h"
#include "audio/mix/DryWetEqualPower.h"
#include "audio/mix/Fade.h"
#include "audio/mix/TransportGate.h"
#include "audio/multiband/Multiband.h"
#include "audio/routine/AllPorts.h"
#include "audio/routine/SharedObjects.h"
#include "audio/slowdown/SlowDown.h"
#include "audio/smoothing/AbstractValueSmootherProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace lullspan
{
class AudioMath;

// The audio-domain parameter states the graph reads.
struct GraphStates
{
    const BoolState& powerOn;
    const EnumState<Defs::LfoLength>& loopLength;
    const EnumState<Defs::Mode>& mode;
    const EnumState<Defs::FadeTime>& fadeIn;
    const EnumState<Defs::FadeTime>& fadeOut;
    const FloatState& smoothLength;
    const EnumState<CrossoverFilterSlope>& splitLowSlope;
    const EnumState<CrossoverFilterSlope>& splitHighSlope;
    const EnumState<Defs::Band>& selectedBand;
    const BoolState& soloBand;
};

// The product's sound: input, on/off fade, band split with the slow-down
// effect on the middle band, equal-power dry/wet mix, output. While the host
// is stopped the mix gives way to the input itself (see TransportGate). Every object
// is built here and keeps the ports and states it works on; processing a
// sub-block allocates nothing.
class ProductGraph
{
public:
    // smoothers, when given, is run at the start of every sub-block; shared,
    // when given, receives the effect's active amount.
    ProductGraph (const ServiceProvider& serviceProvider, AllPorts& ports, const GraphStates& states,
                  AbstractValueSmootherProcessor* smoothers = nullptr, SharedObjects* shared = nullptr,
                  int historyCapacity = StereoHistory::defaultCapacity);

    // Processes length samples (at most one sub-block) of the buffer from
    // offset, in place. Channel 1 is read as the right input only when there
    // are two input channels and written only when there are two outputs.
    void processSubBlock (juce::AudioBuffer<float>& buffer, int offset, int length, int numInputChannels,
                          int numOutputChannels) noexcept;

    // Resets the wet path (the effect restarts its history); the fade keeps
    // its state.
    void reset();

    Fade& getFade() noexcept { return fade; }
    TransportGate& getTransportGate() noexcept { return transportGate; }
    SlowDown& getSlowDown() noexcept { return slowDown; }
    Multiband& getMultiband() noexcept { return multiband; }

private:
    AllPorts& ports;
    const AudioMath& audioMath;
    AbstractValueSmootherProcessor* smoothers;
    SharedObjects* shared;
    Fade fade;
    TransportGate transportGate;
    SlowDown slowDown;
    Bypass lowClient;
    Bypass highClient;
    Multiband multiband;
    DryWetEqualPower dryWet;
};

// Has the smoother processor fill the two split ports and the mix port,
// in that order.
void addSmoothedPorts (AbstractValueSmootherProcessor& smoothers, AllPorts& ports);
} // namespace lullspan
