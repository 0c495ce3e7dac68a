#pragma once

#include "audio/base/AudioNode.h"

namespace lullspan
{
// An audio block that processes, in place, the port blocks it was given at
// construction.
class AudioClient : public AudioNode
{
public:
    using AudioNode::AudioNode;
    ~AudioClient() override = default;

    // Processes the first numSamples (at most one sub-block) samples.
    virtual void process (int numSamples) = 0;

    // Forgets everything remembered from earlier blocks.
    virtual void reset() = 0;
};
} // namespace lullspan
