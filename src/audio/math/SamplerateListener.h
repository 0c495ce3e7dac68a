#pragma once

#include "core/util/AbstractBroadcaster.h"

namespace lullspan
{
// Follows the sample rate of the shared audio context.
class SamplerateListener
{
public:
    virtual ~SamplerateListener() = default;
    virtual void sampleRateChanged (double sampleRate) = 0;
};

// A sample-rate listener that leaves the broadcast by itself when destroyed.
using SamplerateFollower = AbstractBroadcaster<SamplerateListener>::Listener;
} // namespace lullspan
