#pragma once

#include "audio/base/AudioNode.h"
#include "audio/filters/OnePole.h"
#include "audio/filters/Rbj.h"
#include "audio/filters/TptOnePoleStereo.h"
#include "audio/state/StateTypes.h"

namespace lullspan
{
// One crossover section: filters a stereo block in place as a low-pass or a
// high-pass at the frequency of its port, with the slope of its state:
// 6 dB/oct (one pole), 12 dB/oct (two TPT one-poles and a first-order
// all-pass) or 24 dB/oct (two Butterworth biquads). Any other slope index
// leaves the block as it is.
class CrossoverFilter : public AudioNode
{
public:
    enum Output
    {
        lowPass = 0,
        highPass = 1
    };

    CrossoverFilter (const ServiceProvider& serviceProvider, const EnumState<CrossoverFilterSlope>& slope,
                     ValuePort& frequency, StereoBlock& block, int output);

    void process (int numSamples);

    // Forgets the memory of every stage (and the biquads' coefficients).
    void clear() noexcept;

    bool isLowPass() const noexcept { return output == lowPass; }

private:
    const EnumState<CrossoverFilterSlope>& slope;
    int output;
    OnePole onePole;
    TptOnePoleStereo first;
    TptOnePoleStereo second;
    TptOnePoleStereo third;
    Rbj firstBiquad;
    Rbj secondBiquad;
    int lastSlope = 0;
};
} // namespace lullspan
