#include "audio/smoothing/ValueSmootherProcessor.h"

#include "audio/math/AudioMath.h"

namespace lullspan
{
ValueSmootherProcessor::ValueSmootherProcessor (const ServiceProvider& serviceProvider) : AudioNode (serviceProvider)
{
}

ValueSmoother& ValueSmootherProcessor::addValue (const FloatState& state, ValuePort& port,
                                                 const ValueSmoother::Parameters& parameters)
{
    auto* audioMath = getServiceProvider().getService<AudioMath> (ServiceDomain::Shared);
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
    for (auto& smoother : smoothers)
        smoother->process (numSamples);
}

void ValueSmootherProcessor::reset()
{
    for (auto& smoother : smoothers)
        smoother->markNotStarted();
}
} // namespace lullspan
