/*
 * Filters a stereo block in place, choosing its chain from the slope state on every block. Slope 0
 * runs one one-pole. Slope 1 runs three TPT stages: two low- or high-passes and an all-pass. Slope
 * 2 runs two biquads. All stages share one frequency port and one block. Only the current slope's
 * chain runs. A chain is cleared when its slope is chosen again, so it does not resume from
 * samples it last saw long before.
 */
#include "audio/filters/CrossoverFilter.h"

#include "audio/filters/FrequencyLaw.h"

namespace lullspan
{
CrossoverFilter::CrossoverFilter (const ServiceProvider& serviceProvider,
                                  const EnumState<CrossoverFilterSlope>& slopeState, ValuePort& frequency,
                                  StereoBlock& block, int outputKind)
    : AudioNode (serviceProvider),
      slope (slopeState),
      output (outputKind == lowPass ? lowPass : highPass),
      onePole (serviceProvider, frequency, block),
      first (serviceProvider, frequency, block, frequencyLaw::minimumFrequency, frequencyLaw::octaves),
      second (serviceProvider, frequency, block, frequencyLaw::minimumFrequency, frequencyLaw::octaves),
      third (serviceProvider, frequency, block, frequencyLaw::minimumFrequency, frequencyLaw::octaves),
      firstBiquad (serviceProvider, frequency, block),
      secondBiquad (serviceProvider, frequency, block)
{
}

void CrossoverFilter::clear() noexcept
{
    onePole.clear();
    first.clear();
    second.clear();
    third.clear();
    firstBiquad.clear();
    secondBiquad.clear();
}

void CrossoverFilter::process (int numSamples)
{
    using Tpt = TptOnePoleStereo::Output;
    const bool low = output == lowPass;

    switch (stateIndex (slope))
    {
        case 0:
            // lastSlope starts at 0, so the first slope-0 block keeps the one-pole's initial zero
            // state.
            if (lastSlope != 0)
            {
                onePole.clear();
                lastSlope = 0;
            }
            low ? onePole.processLowPass (numSamples) : onePole.processHighPass (numSamples);
            break;

        case 1:
            if (lastSlope != 1)
            {
                first.clear();
                second.clear();
                third.clear();
                lastSlope = 1;
            }
            first.process (numSamples, low ? Tpt::lowPass : Tpt::highPass);
            second.process (numSamples, low ? Tpt::lowPass : Tpt::highPass);
            // The third stage is an all-pass, negated on the high side.
            third.process (numSamples, low ? Tpt::allPass : Tpt::negatedAllPass);
            break;

        case 2:
            if (lastSlope != 2)
            {
                firstBiquad.clear();
                secondBiquad.clear();
                lastSlope = 2;
            }
            if (low)
            {
                firstBiquad.processLowPass (numSamples);
                secondBiquad.processLowPass (numSamples);
            }
            else
            {
                firstBiquad.processHighPass (numSamples);
                secondBiquad.processHighPass (numSamples);
            }
            break;

        // Other indices leave the block untouched and lastSlope unchanged.
        default:
            break;
    }
}
} // namespace lullspan
