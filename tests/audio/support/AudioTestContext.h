#pragma once

#include "audio/filters/FilterAudioMath.h"
#include "audio/math/AudioMath.h"
#include "core/services/ServiceProvider.h"

#include <memory>

namespace lullspan::test
{
// A service registry holding the shared audio services the DSP blocks look
// up: the audio context and the filter constants.
struct AudioTestContext
{
    explicit AudioTestContext (double sampleRate = 48000.0, int blockSize = 512)
        : audioMath (provider.addService (ServiceDomain::Shared, std::make_unique<AudioMath> (provider))),
          filterMath (provider.addService (ServiceDomain::Shared, std::make_unique<FilterAudioMath> (audioMath)))
    {
        audioMath.setSampleRate (sampleRate, blockSize);
    }

    ServiceProvider provider;
    AudioMath& audioMath;
    FilterAudioMath& filterMath;
};
} // namespace lullspan::test
