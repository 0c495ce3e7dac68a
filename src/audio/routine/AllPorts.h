#pragma once

#include "audio/multiband/BandSplitPorts.h"
#include "audio/ports/Port.h"
#include "audio/ports/StereoBlock.h"
#include "audio/smoothing/StatePort.h"
#include "core/services/Service.h"

namespace lullspan
{
// The audio-domain service that holds every block of the graph; the blocks
// are fixed sub-block arrays, so running the graph allocates nothing.
class AllPortsBase : public Service
{
public:
    ~AllPortsBase() override = default;

    // A second input bus; this product declares none, so it stays silent.
    StereoBlock sideChain;
    // The signal that flows through the graph: the host's input on the way
    // in, the output on the way out.
    StereoBlock main;
};

// The product's ports: built over the audio-domain parameter states.
class AllPorts : public AllPortsBase
{
public:
    AllPorts (const FloatState& mix, FloatState& splitLow, FloatState& splitHigh);

    BandSplitPorts split;
    StatePort mix;
    // On/off gain of the effect, written by the fade.
    ValuePort fade;
    // The main block as it was before the wet path, in the sub-blocks
    // whose mix or transport gate take it.
    StereoBlock dry;
    StereoBlock lowBand;
    StereoBlock middleBand;
    StereoBlock highBand;
};
} // namespace lullspan
