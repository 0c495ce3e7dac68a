/*
 * Owns the smoothers of one instance and runs them per sub-block, batching their glides. Each
 * smoother either finishes its own work or hands back a glide, and the glides run four at a time.
 */
#include "audio/smoothing/ValueSmootherProcessor.h"

#include "audio/math/AudioMath.h"

#include <algorithm>

namespace lullspan
{
ValueSmootherProcessor::ValueSmootherProcessor (const ServiceProvider& serviceProvider) : AudioNode (serviceProvider)
{
}

ValueSmoother& ValueSmootherProcessor::addValue (const FloatState& state, ValuePort& port,
                                                 const ValueSmoother::Parameters& parameters)
{
    auto* audioMath = getServiceProvider().getService<AudioMath> (ServiceDomain::Shared);
    // Each smoother lives behind a unique_ptr, so the returned reference survives later additions
    // that grow the vector.
    auto smoother = std::make_unique<ValueSmoother> (getServiceProvider(), port, &state, parameters);
    audioMath->addListener (smoother.get());
    smoother->sampleRateChanged (audioMath->getSampleRate());
    smoothers.push_back (std::move (smoother));
    return *smoothers.back();
}

ValueSmoother& ValueSmootherProcessor::addValue (StatePort& entry, const ValueSmoother::Parameters& parameters)
{
    return addValue (*entry.state, entry.port, parameters);
}

void ValueSmootherProcessor::process (int numSamples)
{
    // The glides to constant targets run side by side, a few at a time.
    const int n = std::clamp (numSamples, 0, maxSubBlockSize);
    ValueSmoother::Glide glides[ValueSmoother::maxGlides];
    int count = 0;
    for (auto& smoother : smoothers)
    {
        // A full batch runs at once and count resets, so glides never overflows; a slot counts
        // only when a glide is returned.
        if (smoother->processUnlessGliding (n, glides[count]) && ++count == ValueSmoother::maxGlides)
        {
            ValueSmoother::runGlides (glides, count, n);
            count = 0;
        }
    }
    // Runs the leftover glides, if any.
    ValueSmoother::runGlides (glides, count, n);
}

void ValueSmootherProcessor::reset()
{
    for (auto& smoother : smoothers)
        smoother->markNotStarted();
}
} // namespace lullspan
